// The page's sound output, on the browser's audio thread: plays the game's
// mix, which the frame function posts in chunks of interleaved stereo
// samples, from a ring; silent while the ring is dry (an underrun). It tells
// the page how far it has played, so the page knows how much is queued.
"use strict";
const RING_FRAMES = 16384;  // about 340 ms at 48 kHz: far more than the page keeps queued
const REPORT_EVERY = 8;     // render quanta between reports (about 21 ms)

class GameSound extends AudioWorkletProcessor {
  constructor() {
    super();
    this.ring = new Float32Array(2 * RING_FRAMES);
    this.read = 0;   // frames taken from the ring so far
    this.write = 0;  // frames put in so far
    this.started = false;  // silence before the first chunk is no underrun
    this.dry = false;
    this.underruns = 0;
    this.silentFrames = 0;
    this.dropped = 0;
    this.quanta = 0;
    this.port.onmessage = (event) => this.take(event.data);
  }

  take(chunk) {
    const frames = chunk.length >> 1;
    const room = RING_FRAMES - (this.write - this.read);
    const kept = Math.min(frames, room);
    this.dropped += frames - kept;
    for (let i = 0; i < kept; ++i) {
      const at = 2 * ((this.write + i) % RING_FRAMES);
      this.ring[at] = chunk[2 * i];
      this.ring[at + 1] = chunk[2 * i + 1];
    }
    this.write += kept;
    if (!this.started) {
      this.started = true;
      this.report(0);
    }
  }

  process(inputs, outputs) {
    const [left, right] = outputs[0];
    const wanted = left.length;
    const have = Math.min(wanted, this.write - this.read);
    for (let i = 0; i < have; ++i) {
      const at = 2 * ((this.read + i) % RING_FRAMES);
      left[i] = this.ring[at];
      right[i] = this.ring[at + 1];
    }
    left.fill(0, have);
    right.fill(0, have);
    this.read += have;
    const dry = this.started && have < wanted;
    if (dry) this.silentFrames += wanted - have;
    if (dry && !this.dry) this.underruns++;
    if (dry !== this.dry || ++this.quanta % REPORT_EVERY === 0) this.report(wanted);
    this.dry = dry;
    return true;
  }

  // `played` is how far this quantum reaches past currentFrame.
  report(played) {
    this.port.postMessage({ consumed: this.read, frame: currentFrame + played, underruns: this.underruns,
                            silentFrames: this.silentFrames, dropped: this.dropped });
  }
}
registerProcessor("game-sound", GameSound);
