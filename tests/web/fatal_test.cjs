// Where the terminal game would end: a table the browser refuses to store is
// a failure, never a silent loss (the fatal stop's report, its key wait, then
// the program's end line), and Ctrl+C in the name's line input is the break.
// Either way a key starts the game again at the title.

const assert = require('node:assert/strict');
const { withBrowser, openPage, press, waitForText } = require('./browser.cjs');
const game = require('./game.cjs');

// The report's key wait, the end line below it, and a key: the title.
async function endAndPlayAgain(page, report) {
  await waitForText(page, 'Hit any key to return to system');
  // Keys typed in the report's first 300 ms are dropped, as on the terminal.
  await new Promise((resolve) => setTimeout(resolve, 400));
  await press(page, ' ');
  const rows = await waitForText(page, '^Lettermosaic has ended\\. Press any key to play again\\.');
  assert.ok(rows.some((row) => report.test(row)), 'the report stays above the end line');
  await press(page, ' ');
  await waitForText(page, 'Press any key to begin', 25);
}

withBrowser(async (browser) => {
  const page = await openPage(browser);
  await game.loadLibrary(page);
  await game.startGame(page, 'e');
  await game.solveEasy(page);
  await waitForText(page, 'Enter your name on the top score list');
  // From now on the browser has no room: every write fails.
  await page.evaluate(() => {
    IDBObjectStore.prototype.put = () => { throw new DOMException('no room', 'QuotaExceededError'); };
  });
  await press(page, 'Ada<Enter>');
  await waitForText(page, '^Disk full in module MOSAI +at address [0-9A-F]{4}:[0-9A-F]{4}');
  await endAndPlayAgain(page, /^Disk full/);

  await page.reload();
  await page.waitForSelector('html[data-ready="true"]');
  await game.startGame(page, 'e');
  await game.solveEasy(page);
  await waitForText(page, 'Enter your name on the top score list');
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyC');
  await page.keyboard.up('Control');
  await waitForText(page, '\\*Break\\*');
  await endAndPlayAgain(page, /\*Break\*/);
}).catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
