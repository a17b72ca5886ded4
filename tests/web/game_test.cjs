// Whole games in the page, through its row elements and file input alone: an
// easy game to the table and a name with an apostrophe, kept across a reload;
// a hard game; the quit question; the program's end and a new start.

const assert = require('node:assert/strict');
const { withBrowser, openPage, press, waitForText, screenRows } = require('./browser.cjs');
const game = require('./game.cjs');

withBrowser(async (browser) => {
  const page = await openPage(browser);
  await game.loadLibrary(page);

  await game.startGame(page, 'e');
  await game.solveEasy(page);
  await waitForText(page, 'It took you  13 keys and you got a score of 1,000');
  await waitForText(page, 'Enter your name on the top score list');
  await press(page, "Mary O'Neil<Enter>");
  let rows = await waitForText(page, 'Want to play again\\?');
  assert.match(rows[10], /^Mary O'Neil +1,000 +\d\d-\d\d-\d{4}/);

  // The table is in IndexedDB once the next prompt shows: a reload keeps it,
  // and keeps the library.
  await page.reload();
  await page.waitForSelector('html[data-ready="true"]');
  assert.match(await page.$eval('#library-status', (e) => e.textContent), /mosai\.dat/);
  await game.startGame(page, 'e');
  await press(page, 'xxxxx');  // five wrong keys: a lower score, second place
  await game.solveEasy(page);
  rows = await waitForText(page, 'It took you  18 keys');
  await waitForText(page, 'Enter your name on the top score list');
  assert.match(rows[10], /^Mary O'Neil +1,000/);
  await press(page, '<Enter>');
  rows = await waitForText(page, 'Want to play again\\?');
  assert.match(rows[11], /^Mystery Decoder/);

  // Play again: the same mode at once; the quit question, no and then yes.
  await press(page, 'y');
  await waitForText(page, game.kBoard, 24);
  await press(page, '<Escape>');
  await waitForText(page, 'Are you sure you want to quit\\?');
  await press(page, 'n');
  await waitForText(page, game.keyCountLine(0), 25);
  await press(page, '<Escape>');
  await waitForText(page, 'Are you sure you want to quit\\?');
  await press(page, 'y');
  await waitForText(page, game.kInstructions);

  // A hard game: every letter cell by cell, case ignored.
  await press(page, 'h');
  await waitForText(page, game.kBoard, 24);
  const letters = game.quoteLetters();
  await press(page, [...letters].map((c, i) => (i % 2 ? c.toLowerCase() : c.toUpperCase())).join(''));
  await waitForText(page, 'It took you  28 keys and you got a score of 1,000');
  await press(page, '<Enter>');
  await waitForText(page, 'Want to play again\\?');
  await press(page, 'n');
  await waitForText(page, game.kInstructions);

  // ESC on the instructions ends the program; a key starts it again.
  await press(page, '<Escape>');
  rows = await waitForText(page, '^Lettermosaic has ended\\. Press any key to play again\\. *$', 1);
  assert.ok(rows.slice(1).every((row) => row.trim() === ''), rows.join('\n'));
  await press(page, 'q');
  await waitForText(page, 'Press any key to begin');

  // Back to the built-in library, also after a reload.
  await page.click('#builtin-library');
  await page.waitForFunction(() => /built-in/.test(document.getElementById('library-status').textContent));
  await page.reload();
  await page.waitForSelector('html[data-ready="true"]');
  assert.match(await page.$eval('#library-status', (e) => e.textContent), /built-in/);
  assert.equal(await page.evaluate(() => LMPage.storage.read('mosai.dat')), undefined);
  assert.equal(await page.evaluate(() => FS.analyzePath('mosai.dat').exists), false);
  await game.startAnyEasyGame(page);
}).catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
