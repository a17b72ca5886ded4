// The page waiting on the board costs next to nothing: over 5 s the page's
// main thread is busy under 1% of the time (DevTools Performance metrics).

const assert = require('node:assert/strict');
const { withBrowser, openPage } = require('./browser.cjs');
const game = require('./game.cjs');

// The share of `seconds` the page's main thread spent on tasks.
async function busyShare(page, seconds) {
  const session = await page.createCDPSession();
  await session.send('Performance.enable');
  const taskTime = async () => (await session.send('Performance.getMetrics')).metrics
    .find((metric) => metric.name === 'TaskDuration').value;
  const before = await taskTime();
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  return ((await taskTime()) - before) / seconds;
}

module.exports = { busyShare };

if (require.main === module) {
  withBrowser(async (browser) => {
    const page = await openPage(browser);
    await game.startAnyEasyGame(page);
    const share = await busyShare(page, 5);
    console.log(`busy while waiting on the board: ${(share * 100).toFixed(3)}% of a core`);
    assert.ok(share < 0.01, `${share * 100}% of a core`);
  }).catch((error) => {
    console.error(error);
    process.exitCode = 1;
  });
}
