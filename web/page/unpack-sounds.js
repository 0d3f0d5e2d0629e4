// Unpacks the page's sound file (web/pack_sounds.mjs writes it) into
// 16-bit PCM WAV files, as the game reads them: [{ path, wav }].
function unpackSounds(bytes) {
  var BIAS = 132;
  var view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  if (String.fromCharCode.apply(null, bytes.subarray(0, 6)) !== "JBSND3") throw new Error("not a sound pack");
  var linear = new Int16Array(256);
  for (var code = 0; code < 256; ++code) {
    var exponent = (code >> 4) & 7, magnitude = ((((code & 15) << 3) + BIAS) << exponent) - BIAS;
    linear[code] = code & 0x80 ? -magnitude : magnitude;
  }
  var count = view.getUint32(6, true), at = 10, sounds = [];
  for (var k = 0; k < count; ++k) {
    var pathLength = view.getUint16(at, true);
    var path = new TextDecoder().decode(bytes.subarray(at + 2, at + 2 + pathLength));
    at += 2 + pathLength;
    var rate = view.getUint32(at, true), channels = view.getUint16(at + 4, true), frames = view.getUint32(at + 6, true);
    var othersLength = view.getUint32(at + 10, true), others = bytes.subarray(at + 14, at + 14 + othersLength);
    at += 14 + othersLength;
    var samples = frames * channels, dataBytes = samples * 2, dataAt = 44 + othersLength;
    var wav = new Uint8Array(dataAt + dataBytes), out = new DataView(wav.buffer);
    var text = function (offset, s) { for (var i = 0; i < 4; ++i) wav[offset + i] = s.charCodeAt(i); };
    text(0, "RIFF"); out.setUint32(4, dataAt - 8 + dataBytes, true); text(8, "WAVE");
    text(12, "fmt "); out.setUint32(16, 16, true); out.setUint16(20, 1, true); out.setUint16(22, channels, true);
    out.setUint32(24, rate, true); out.setUint32(28, rate * channels * 2, true); out.setUint16(32, channels * 2, true);
    out.setUint16(34, 16, true);
    wav.set(others, 36);  // the WAV's other chunks, between its format and its samples
    text(dataAt - 8, "data"); out.setUint32(dataAt - 4, dataBytes, true);
    var pcm = new Int16Array(wav.buffer, dataAt, samples), previous = 0;
    for (var i = 0; i < samples; ++i) {
      previous = (previous + bytes[at + i]) & 255;
      pcm[i] = linear[previous];
    }
    at += samples;
    sounds.push({ path: path, wav: wav });
  }
  return sounds;
}
if (typeof module === "object" && module.exports) module.exports = unpackSounds;
