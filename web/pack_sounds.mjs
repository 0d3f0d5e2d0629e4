// node pack_sounds.mjs GENERATED_DIR OUT_FILE
// Packs the rendered sounds (16-bit PCM WAV files) for the page, whose WAVs
// hardly compress: each sample as an 8-bit mu-law code (about 37 dB of
// signal over error at the least, on our clips), stored as the difference
// from the code before, which gzip squeezes to a third. The page unpacks
// them into WAV files again before the game starts (web/page/unpack-sounds.js).
//
// File: "JBSND3", u32 count, then per sound: u16 path length, the path
// (UTF-8, relative to GENERATED_DIR), u32 sample rate, u16 channels, u32
// frames, u32 length of the WAV's other chunks and those chunks as they
// are (a piece of music's bar length, say), then a byte per sample,
// channels interleaved as in the WAV.
import { readFileSync, writeFileSync, readdirSync, statSync } from "node:fs";
import { join, relative } from "node:path";

const BIAS = 132, CLIP = 32635;

// Sign, a 3-bit exponent and a 4-bit mantissa.
export function muLaw(sample) {
  const sign = sample < 0 ? 0x80 : 0;
  const magnitude = Math.min(CLIP, Math.abs(sample)) + BIAS;
  let exponent = 7;
  for (let mask = 0x4000; (magnitude & mask) === 0 && exponent > 0; mask >>= 1) --exponent;
  return sign | (exponent << 4) | ((magnitude >> (exponent + 3)) & 15);
}

function filesUnder(folder) {
  return readdirSync(folder).sort().flatMap((name) => {
    const path = join(folder, name);
    return statSync(path).isDirectory() ? filesUnder(path) : name.endsWith(".wav") ? [path] : [];
  });
}

function readWav(path) {
  const b = readFileSync(path);
  if (b.toString("latin1", 0, 4) !== "RIFF" || b.toString("latin1", 8, 12) !== "WAVE") throw new Error(`${path}: not a WAV file`);
  let format = null, data = null;
  const others = [];
  for (let at = 12; at + 8 <= b.length;) {
    const id = b.toString("latin1", at, at + 4), size = b.readUInt32LE(at + 4);
    if (id === "fmt ") format = { code: b.readUInt16LE(at + 8), channels: b.readUInt16LE(at + 10),
                                  rate: b.readUInt32LE(at + 12), bits: b.readUInt16LE(at + 22) };
    if (id === "data") data = b.subarray(at + 8, at + 8 + size);
    else if (id !== "fmt ") others.push(b.subarray(at, at + 8 + size + (size & 1)));
    at += 8 + size + (size & 1);
  }
  if (!format || !data || format.code !== 1 || format.bits !== 16) throw new Error(`${path}: not 16-bit PCM`);
  const frames = Math.floor(data.length / 2 / format.channels);
  return { ...format, frames, others: Buffer.concat(others), samples: new Int16Array(data.buffer.slice(data.byteOffset, data.byteOffset + frames * 2 * format.channels)) };
}

function encode(wav, out) {
  const codes = Buffer.alloc(wav.samples.length);
  let previous = 0;
  for (let i = 0; i < wav.samples.length; ++i) {
    const code = muLaw(wav.samples[i]);
    codes[i] = (code - previous) & 255;
    previous = code;
  }
  out.push(codes);
}

if (process.argv[1] && process.argv[1].endsWith("pack_sounds.mjs")) {
  const [folder, outFile] = process.argv.slice(2);
  const files = filesUnder(folder);
  const out = [Buffer.from("JBSND3", "latin1"), Buffer.alloc(4)];
  out[1].writeUInt32LE(files.length);
  for (const file of files) {
    const wav = readWav(file);
    const path = Buffer.from(relative(folder, file), "utf8");
    const head = Buffer.alloc(2 + path.length + 14);
    head.writeUInt16LE(path.length, 0);
    path.copy(head, 2);
    head.writeUInt32LE(wav.rate, 2 + path.length);
    head.writeUInt16LE(wav.channels, 6 + path.length);
    head.writeUInt32LE(wav.frames, 8 + path.length);
    head.writeUInt32LE(wav.others.length, 12 + path.length);
    out.push(head, wav.others);
    encode(wav, out);
  }
  writeFileSync(outFile, Buffer.concat(out));
}
