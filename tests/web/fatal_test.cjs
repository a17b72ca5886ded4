// A table the browser refuses to store is a failure, never a silent loss:
// the fatal stop's report, its key wait, then the program's end line, and a
// key starts the game again at the title.

const assert = require('node:assert/strict');
const { withBrowser, openPage, press, waitForText } = require('./browser.cjs');
const game = require('./game.cjs');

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
  let rows = await waitForText(page, '^Disk full in module MOSAI +at address [0-9A-F]{4}:[0-9A-F]{4}');
  rows = await waitForText(page, 'Hit any key to return to system');
  // Keys typed in the report's first 300 ms are dropped, as on the terminal.
  await new Promise((resolve) => setTimeout(resolve, 400));
  await press(page, ' ');
  rows = await waitForText(page, '^Lettermosaic has ended\\. Press any key to play again\\.');
  assert.ok(rows.some((row) => /^Disk full/.test(row)), 'the report stays above the end line');
  await press(page, ' ');
  await waitForText(page, 'Press any key to begin', 25);
}).catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
