// The README's picture of the page: a board of the one-quote library, a few
// letters in, as headless chromium shows it.
//
// Usage: node picture.cjs OUTPUT.png

const { withBrowser, openPage, press, waitForText } = require('./browser.cjs');
const game = require('./game.cjs');

withBrowser(async (browser) => {
  const page = await openPage(browser);
  await page.setViewport({ width: 1000, height: 620 });
  await game.loadLibrary(page);
  await game.startGame(page, 'e');
  await press(page, 'wexl');
  await waitForText(page, game.keyCountLine(4), 25);
  await page.screenshot({ path: process.argv[2] });
}).catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
