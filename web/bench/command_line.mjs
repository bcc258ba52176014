// What every browser bench script reads from its command line, and the
// screens it may emulate: one place, so the scripts agree on the names of
// their options and on what "the phone" is.
import { loadavg } from 'node:os';
import { fileURLToPath } from 'node:url';

// The checkout's top folder, for the default build folders.
export const root = fileURLToPath(new URL('../..', import.meta.url));

const args = process.argv.slice(2);

// The value after `name`, or the fallback when it is not given.
export const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};

// Whether a switch without a value is given.
export const flag = (name) => args.includes(name);

export const desktop = { viewport: { width: 1280, height: 720 } };

// A phone held sideways: 844×390 points at `pixelRatio` device pixels a point.
export const phone = (pixelRatio = 3) =>
  ({ viewport: { width: 844, height: 390 }, deviceScaleFactor: pixelRatio, isMobile: true, hasTouch: true });

// The machine's load averages over 1, 5 and 15 minutes, as printed beside figures.
export const load = () => loadavg().map((l) => l.toFixed(2)).join(' ');
