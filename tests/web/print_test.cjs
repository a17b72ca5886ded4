// Printing from the board: F1 and Q show the printer prompt (ESC gives up),
// a key sends the two pages to the print dialog, and closing it returns to
// the board with the key count and the cursor as they were. The pages are
// the terminal game's printout of the same puzzle, glyph for glyph.

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const { withBrowser, openPage, pageUrl, press, waitForText, screenRows } = require('./browser.cjs');
const game = require('./game.cjs');

const kPrompt = 'Press any key when the printer is ready \\(ESC to abort\\)';

// The terminal game's two pages of the puzzle whose cipher is `codes`, as
// the print system is handed them, cut into pages at the form feeds.
function terminalPages(codes, date) {
  const reference = process.env.LM_PRINTOUT_REFERENCE;
  assert.ok(reference, 'LM_PRINTOUT_REFERENCE names the printout_reference program');
  const text = execFileSync(reference, [date, 'e', ...codes.map(String), game.kAuthor, ...game.kLines],
    { encoding: 'utf8', timeout: 10000 });
  const pages = text.replace(/\r\n/g, '\n').split('\f');
  assert.equal(pages.pop(), '');
  return pages;
}

// Prints from the board with `key`, the dialog's `count`th printout, and
// waits until the board is back.
async function printWith(page, key, count) {
  await press(page, key);
  await waitForText(page, kPrompt, 24);
  await press(page, ' ');
  await page.waitForFunction((n) => window.printed.length === n, { timeout: 10000 }, count);
  await waitForText(page, game.kBoard, 24);
}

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
  await page.goto(pageUrl());
  await page.waitForSelector('html[data-ready="true"]');

  await game.startGame(page, 'e');
  const fresh = await screenRows(page);
  // F1 at once: the puzzle as the terminal game would print it.
  await printWith(page, '<F1>', 1);
  assert.deepEqual(await screenRows(page), fresh);
  const date = await page.evaluate(() => window.printed[0][0].match(/\d\d-\d\d-\d{4}/)[0]);
  const cipher = await page.evaluate(() => window.lettermosaic.cipher());
  assert.deepEqual(await page.evaluate(() => window.printed[0]), terminalPages(cipher, date));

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
  assert.equal(await page.evaluate(() => window.printed.length), 1);

  await printWith(page, 'Q', 2);
  assert.deepEqual(await screenRows(page), board);
  assert.equal(await shownModel(), model);

  // The same puzzle's pages again: the printout is the blank puzzle and its
  // answer, whatever has been typed.
  const [before, after] = await page.evaluate(() => window.printed);
  assert.deepEqual(after, before);
  for (const line of after.join('\n').split('\n')) assert.ok([...line].length <= 80, line);

  // Still the same game: the next key counts on.
  await press(page, 'z');
  await waitForText(page, game.keyCountLine(3), 25);
}).catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
