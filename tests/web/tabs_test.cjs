// Two tabs place their scores in the same table at the same moment: both
// entries are kept, in IndexedDB and on the next table either tab reads.

const assert = require('node:assert/strict');
const { withBrowser, openPage, press, waitForText } = require('./browser.cjs');
const game = require('./game.cjs');

// The names of the stored easy table, entry by entry.
async function storedNames(page) {
  return page.evaluate(async () => {
    const bytes = await LMPage.storage.read('mosai.esc');
    const names = [];
    for (let n = 0; bytes && (n + 1) * 66 <= bytes.length; ++n) {
      names.push(String.fromCharCode(...bytes.subarray(n * 66, n * 66 + 50)).replace(/[\0 ]+$/, ''));
    }
    return names;
  });
}

withBrowser(async (browser) => {
  const first = await openPage(browser);
  await game.loadLibrary(first);
  const second = await openPage(browser);

  for (const page of [first, second]) {
    await game.startGame(page, 'e');
    await game.solveEasy(page);
    await waitForText(page, 'Enter your name on the top score list');
  }
  await press(first, 'Ada');
  // The second types on the on-screen keyboard: a tap on the screen, then
  // characters that no key of this keyboard has.
  await second.click('#screen');
  await second.keyboard.sendCharacter('José');
  await second.evaluate(() => document.activeElement.blur());
  // Enter in both at once: the two updates meet.
  await Promise.all([press(first, '<Enter>'), press(second, '<Enter>')]);
  await Promise.all([first, second].map((page) => waitForText(page, 'Want to play again\\?')));

  const names = await storedNames(first);
  assert.deepEqual([...names.slice(0, 2)].sort(), ['Ada', 'Jos\x82']);  // é in code page 437
  assert.equal(names[2], '');

  // The tab that placed first sees the other's entry in its next table.
  await press(first, 'y');
  await waitForText(first, game.kBoard, 24);
  await press(first, 'qqqqqqqq');
  await game.solveEasy(first);
  const rows = await waitForText(first, 'Enter your name on the top score list');
  assert.deepEqual([rows[10].slice(0, 4).trim(), rows[11].slice(0, 4).trim()].sort(), ['Ada', 'José']);
}).catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
