// The page's sounds survive packing: every clip unpacks to a WAV of the
// same rate, channels and length, its samples close to the original's.
// node sounds_test.mjs GENERATED_DIR PACKED_FILE
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { createRequire } from "node:module";
const unpackSounds = createRequire(import.meta.url)("../page/unpack-sounds.js");

const [folder, packed] = process.argv.slice(2);
const sounds = unpackSounds(new Uint8Array(readFileSync(packed)));
let failed = false, worst = Infinity;
for (const { path, wav } of sounds) {
  const original = readFileSync(join(folder, path));
  // The chunks before the samples (format, bar length) as they were.
  const dataAt = (b) => b.indexOf("data", 12, "latin1") + 8;
  const header = (b) => Buffer.concat([b.subarray(20, 36), b.subarray(36, dataAt(b) - 8)]).toString("hex");
  const samples = (b) => new Int16Array(b.buffer.slice(b.byteOffset + dataAt(b), b.byteOffset + b.length));
  const a = samples(original), b = samples(Buffer.from(wav));
  if (header(original) !== header(Buffer.from(wav)) || a.length !== b.length) {
    console.log(`${path}: format, chunks or length differ`);
    failed = true;
    continue;
  }
  let signal = 0, noise = 0;
  for (let i = 0; i < a.length; ++i) { signal += a[i] * a[i]; noise += (a[i] - b[i]) ** 2; }
  const snr = noise === 0 ? Infinity : 10 * Math.log10(signal / noise);
  worst = Math.min(worst, snr);
  // Mu-law keeps about 37 dB of signal over error on a loud clip; a much
  // lower figure is a fault in the packing, not the code's own loss.
  if (signal > 0 && snr < 30) {
    console.log(`${path}: ${snr.toFixed(1)} dB signal over error`);
    failed = true;
  }
}
console.log(`${sounds.length} sounds, the worst at ${worst.toFixed(1)} dB signal over error`);
process.exit(failed || sounds.length === 0 ? 1 : 0);
