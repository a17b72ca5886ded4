// Printing from the board: F1 and Q show the printer prompt (ESC gives up),
// a key sends the two pages to the print dialog, and closing it returns to
// the board with the key count and the cursor as they were.

const assert = require('node:assert/strict');
const { withBrowser, openPage, press, waitForText, screenRows } = require('./browser.cjs');
const game = require('./game.cjs');

const kPrompt = 'Press any key when the printer is ready \\(ESC to abort\\)';

withBrowser(async (browser) => {
  const page = await browser.newPage();
  // The dialog, as the tests see it: what it was given when it opened.
  await page.evaluateOnNewDocument(() => {
    window.printed = [];
    window.print = () => window.printed.push([...document.querySelectorAll('#printout .page')]
      .map((element) => element.textContent));
  });
  const opened = await openPage(browser);
  await game.loadLibrary(opened);
  await opened.close();
  await page.goto(require('./browser.cjs').pageUrl());
  await page.waitForSelector('html[data-ready="true"]');

  await game.startGame(page, 'e');
  await press(page, 'wx');
  const board = await waitForText(page, game.keyCountLine(2), 25);
  // What shows: a blank's foreground does not (the prompt's row keeps the
  // prompt's foreground in its blanks, on the terminal as here).
  const shownModel = () => page.evaluate(() => JSON.stringify(window.lettermosaic.model()
    .map((row) => row.map((cell) => (cell.ch === ' ' ? { ...cell, fg: null } : cell)))));
  const model = await shownModel();

  await press(page, '<F1>');
  await waitForText(page, kPrompt, 24);
  await press(page, '<Escape>');
  await waitForText(page, game.kBoard, 24);
  assert.equal(await page.evaluate(() => window.printed.length), 0);

  await press(page, 'Q');
  await waitForText(page, kPrompt, 24);
  await press(page, ' ');
  await page.waitForFunction(() => window.printed.length === 1, { timeout: 10000 });
  await waitForText(page, game.kBoard, 24);
  assert.deepEqual(await screenRows(page), board);
  assert.equal(await shownModel(), model);

  const [pages] = await page.evaluate(() => window.printed);
  assert.equal(pages.length, 2);
  const [first, second] = pages.map((text) => text.split('\n'));
  for (const line of [...first, ...second]) assert.ok([...line].length <= 80, line);
  // Page 1: the board's code rows as the screen shows them; page 2: the answer.
  for (const row of [board[0], board[5]]) {
    assert.ok(first.some((line) => line.trimEnd() === row.trimEnd()), `page 1 lacks ${row}`);
  }
  assert.ok(second.some((line) => line.includes('Well done is better')), second.join('\n'));
  assert.ok(second.some((line) => line.includes('than well said.')), second.join('\n'));

  // Still the same game: the next key counts on.
  await press(page, 'z');
  await waitForText(page, game.keyCountLine(3), 25);
}).catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
