// Decodes the PNG screenshots Chromium takes (8 bits a channel, grey, RGB or RGBA, not interlaced)
// into RGBA pixels, so the tests read what the page shows.
import {inflateSync} from 'node:zlib';

function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a);
  const pb = Math.abs(p - b);
  const pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

export const PNG = {
  decode(buffer) {
    let offset = 8;
    let width = 0;
    let height = 0;
    let colourType = 0;
    const idat = [];
    while (offset < buffer.length) {
      const length = buffer.readUInt32BE(offset);
      const type = buffer.toString('latin1', offset + 4, offset + 8);
      const body = buffer.subarray(offset + 8, offset + 8 + length);
      if (type === 'IHDR') {
        width = body.readUInt32BE(0);
        height = body.readUInt32BE(4);
        if (body[8] !== 8 || body[12] !== 0) throw new Error('only 8-bit, non-interlaced PNG');
        colourType = body[9];
      } else if (type === 'IDAT') {
        idat.push(body);
      } else if (type === 'IEND') {
        break;
      }
      offset += 12 + length;
    }
    const channels = {0: 1, 2: 3, 4: 2, 6: 4}[colourType];
    if (!channels) throw new Error(`PNG colour type ${colourType} not handled`);
    const raw = inflateSync(Buffer.concat(idat));
    const stride = width * channels;
    const lines = Buffer.alloc(stride * height);
    for (let y = 0; y < height; y++) {
      const filter = raw[y * (stride + 1)];
      const source = y * (stride + 1) + 1;
      for (let x = 0; x < stride; x++) {
        const left = x >= channels ? lines[y * stride + x - channels] : 0;
        const up = y > 0 ? lines[(y - 1) * stride + x] : 0;
        const upLeft = y > 0 && x >= channels ? lines[(y - 1) * stride + x - channels] : 0;
        const value = raw[source + x];
        const predicted = filter === 0 ? 0 : filter === 1 ? left : filter === 2 ? up
          : filter === 3 ? (left + up) >> 1 : paeth(left, up, upLeft);
        lines[y * stride + x] = (value + predicted) & 0xff;
      }
    }
    const data = Buffer.alloc(width * height * 4);
    for (let i = 0; i < width * height; i++) {
      const s = i * channels;
      if (channels <= 2) {
        data[i * 4] = data[i * 4 + 1] = data[i * 4 + 2] = lines[s];
        data[i * 4 + 3] = channels === 2 ? lines[s + 1] : 255;
      } else {
        data[i * 4] = lines[s];
        data[i * 4 + 1] = lines[s + 1];
        data[i * 4 + 2] = lines[s + 2];
        data[i * 4 + 3] = channels === 4 ? lines[s + 3] : 255;
      }
    }
    return {width, height, data};
  },
};
