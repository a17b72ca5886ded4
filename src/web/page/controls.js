// The page's controls: the keyboard, the touch keys and on-screen keyboard,
// the quote library's file input, and the hook that tests read the model by.

(() => {
  const screen = document.getElementById('screen');
  const touchInput = document.getElementById('touch-input');
  const libraryFile = document.getElementById('library-file');
  const builtinLibrary = document.getElementById('builtin-library');
  const libraryStatus = document.getElementById('library-status');
  const kLibrary = 'mosai.dat';
  const kLibraryName = 'library name';

  function isControl(target) {
    return target instanceof HTMLButtonElement || (target instanceof HTMLInputElement && target !== touchInput);
  }

  document.addEventListener('keydown', (event) => {
    if (isControl(event.target) || event.isComposing) return;
    LMPage.startAudio();
    if (LMPage.sendKey(event.key, event.ctrlKey, event.altKey, event.metaKey)) event.preventDefault();
  });
  // A typed character that came without a usable keydown (on-screen keyboards).
  touchInput.addEventListener('input', (event) => {
    if (event.inputType === 'deleteContentBackward') {
      LMPage.sendKey('Backspace');
    } else if (event.data) {
      for (const ch of event.data) LMPage.sendKey(ch);
    }
    touchInput.value = '';
  });
  screen.addEventListener('click', () => touchInput.focus({ preventScroll: true }));
  for (const button of document.querySelectorAll('#touch-keys button')) {
    // pointerdown, so that the on-screen keyboard keeps its focus.
    button.addEventListener('pointerdown', (event) => {
      event.preventDefault();
      LMPage.startAudio();
      LMPage.sendKey(button.dataset.key);
    });
  }

  function showLibrary(name) {
    libraryStatus.textContent = name ? `Quotes from ${name}` : 'Quotes from the built-in library';
    builtinLibrary.disabled = !name;
  }
  libraryFile.addEventListener('change', async () => {
    const file = libraryFile.files[0];
    if (!file) return;
    await LMPage.storage.save(kLibrary, new Uint8Array(await file.arrayBuffer()));
    await LMPage.storage.save(kLibraryName, file.name);
    libraryFile.value = '';
    libraryFile.blur();  // the keys go to the game again
    showLibrary(file.name);
  });
  builtinLibrary.addEventListener('click', async () => {
    await LMPage.storage.save(kLibrary, null);
    await LMPage.storage.save(kLibraryName, null);
    builtinLibrary.blur();
    showLibrary(null);
  });
  LMPage.storage.read(kLibraryName).then(showLibrary, () => showLibrary(null));

  // For tests: the console's model as rows of cells {ch, fg, bg, blink}.
  window.lettermosaic = {
    model() {
      const cells = _lmModelCells();
      if (!cells) return null;
      const words = HEAPU32.subarray(cells >> 2, (cells >> 2) + 25 * 80);
      const model = [];
      for (let row = 0; row < 25; ++row) {
        model.push(Array.from(words.subarray(row * 80, row * 80 + 80), (word) => ({
          ch: String.fromCodePoint(word & 0x1fffff),
          fg: (word >> 21) & 15,
          bg: (word >> 25) & 7,
          blink: ((word >> 28) & 1) === 1,
        })));
      }
      return model;
    },
    // The codes of A to Z in the game in play.
    cipher() {
      const codes = _lmCipherInPlay();
      return Array.from(HEAP32.subarray(codes >> 2, (codes >> 2) + 26));
    },
  };
})();
