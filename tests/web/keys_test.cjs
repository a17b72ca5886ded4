// Keys on the board: odd keys never act as ESC (no quit question, no key
// counted), and keys typed fast while the board draws are all counted.

const assert = require('node:assert/strict');
const { withBrowser, openPage, press, waitForText, screenRows } = require('./browser.cjs');
const game = require('./game.cjs');

withBrowser(async (browser) => {
  const page = await openPage(browser);
  await game.loadLibrary(page);

  // Five wrong letters typed at once with the mode, while the board draws.
  await waitForText(page, 'Press any key to begin');
  await press(page, ' ');
  await waitForText(page, game.kInstructions);
  await page.evaluate(() => {
    for (const key of ['e', 'x', 'x', 'q', 'z', 'j']) {
      document.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true }));
    }
  });
  await waitForText(page, game.keyCountLine(5), 25);

  // Keys that are no key of the game, or that other programs read as ESC.
  const odd = [
    ['BracketLeft', { ctrl: true }], ['Digit3', { ctrl: true }], ['KeyX', { alt: true }],
    ['Escape', { alt: true }], ['Escape', { meta: true }], ['Shift', {}], ['CapsLock', {}],
    ['F13', {}], ['ContextMenu', {}], ['AltLeft', {}], ['Pause', {}],
  ];
  for (const [code, held] of odd) {
    const modifiers = [held.ctrl && 'Control', held.alt && 'Alt', held.meta && 'Meta'].filter(Boolean);
    for (const m of modifiers) await page.keyboard.down(m);
    await page.keyboard.press(code).catch(() => page.evaluate((key) => document.dispatchEvent(
      new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true })), code));
    for (const m of modifiers.reverse()) await page.keyboard.up(m);
  }
  // ← is the glyph of code 27, typed through the on-screen keyboard's input.
  await page.focus('#touch-input');
  await page.keyboard.sendCharacter('\u2190');
  // A key the game counts, so that the check below waits for the keys before it.
  await page.evaluate(() => document.activeElement.blur());
  await press(page, 'k');
  const rows = await waitForText(page, game.keyCountLine(6), 25);
  assert.ok(!rows.some((row) => /Are you sure/.test(row)), rows.join('\n'));
  assert.match(rows[23], new RegExp(game.kBoard));

  // The touch keys: ESC brings the quit question, N takes it back.
  await page.click('#touch-keys button[data-key="Escape"]');
  await waitForText(page, 'Are you sure you want to quit\\?');
  await press(page, 'n');
  await waitForText(page, game.keyCountLine(6), 25);
  assert.ok(!(await screenRows(page)).some((row) => /Are you sure/.test(row)));
}).catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
