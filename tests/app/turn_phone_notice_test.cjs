// The sideways-phone notice shows on phones held sideways only: never upright, never on a desktop
// window or a tablet of any shape. Run with node; exits non-zero on the first wrong answer.
'use strict';
const assert = require('assert');
const notice = require(process.argv[2]);

const cases = [
  // what, pointer coarse, screen w x h, view w x h, shown
  ['a phone held sideways', true, 390, 844, 844, 390, true],
  ['a small phone held sideways', true, 360, 640, 640, 360, true],
  ['a phone held upright', true, 390, 844, 390, 844, false],
  ['a landscape desktop window', false, 1920, 1080, 1280, 720, false],
  ['a square desktop window', false, 1920, 1080, 1000, 1000, false],
  ['a tablet held sideways', true, 800, 1280, 1280, 800, false],
  ['a touch laptop', true, 1366, 768, 1366, 700, false],
];
for (const [what, coarsePointer, screenWidth, screenHeight, viewWidth, viewHeight, shown] of cases) {
  assert.strictEqual(notice.shouldShow({ coarsePointer, screenWidth, screenHeight, viewWidth, viewHeight }), shown, what);
}
console.log(`${cases.length} cases pass`);
