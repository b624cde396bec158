// What the tests read off the page's pixels: the Play button by its colour, the board by its white
// ground, and the tile that differs from the others.

function at(image, x, y) {
  const i = (y * image.width + x) * 4;
  return [image.data[i], image.data[i + 1], image.data[i + 2]];
}

// The bounding box of the pixels `test` accepts, or null.
export function boxOf(image, test, area = {x: 0, y: 0, width: image.width, height: image.height}) {
  let left = Infinity;
  let top = Infinity;
  let right = -1;
  let bottom = -1;
  let count = 0;
  for (let y = area.y; y < area.y + area.height; y++) {
    for (let x = area.x; x < area.x + area.width; x++) {
      if (test(at(image, x, y))) {
        count++;
        left = Math.min(left, x);
        right = Math.max(right, x);
        top = Math.min(top, y);
        bottom = Math.max(bottom, y);
      }
    }
  }
  return count === 0 ? null : {x: left, y: top, width: right - left + 1, height: bottom - top + 1, count};
}

// The Play button: the one large area of the menu's orange (its title's orange is darker).
// Rows count only where they are mostly button (an emoji's orange is a few pixels a row).
export function playButton(image) {
  const orange = ([r, g, b]) => r > 170 && r < 210 && g > 50 && g < 90 && b < 30;
  const perRow = [];
  for (let y = 0; y < image.height; y++) {
    let n = 0;
    for (let x = 0; x < image.width; x++) if (orange(at(image, x, y))) n++;
    perRow.push(n);
  }
  const most = Math.max(...perRow);
  if (most === 0) return null;
  let top = perRow.findIndex((n) => n >= most / 2);
  let bottom = top;
  while (bottom + 1 < perRow.length && perRow[bottom + 1] >= most / 2) bottom++;
  return boxOf(image, orange, {x: 0, y: top, width: image.width, height: bottom - top + 1});
}

// The number of distinct colours in a sample of the image: a drawn screen has many.
export function colourCount(image) {
  const seen = new Set();
  for (let y = 0; y < image.height; y += 7) {
    for (let x = 0; x < image.width; x += 7) seen.add(at(image, x, y).join(','));
  }
  return seen.size;
}

const white = ([r, g, b]) => r > 250 && g > 250 && b > 250;

// The longest run of indices whose count is at least a quarter of the largest.
function longestDenseRun(counts) {
  const most = Math.max(...counts);
  let best = {start: 0, length: 0};
  let start = -1;
  for (let i = 0; i <= counts.length; i++) {
    const on = i < counts.length && most > 0 && counts[i] >= most / 4;
    if (on && start < 0) start = i;
    if (!on && start >= 0) {
      if (i - start > best.length) best = {start, length: i - start};
      start = -1;
    }
  }
  return best;
}

// The board's white ground: the widest band of columns that are largely white (the gaps between
// the tiles are white from top to bottom; the counters' white pills are small), then the rows of it
// that are largely white.
export function boardBox(image) {
  const columns = new Array(image.width).fill(0);
  for (let y = 0; y < image.height; y++) {
    for (let x = 0; x < image.width; x++) if (white(at(image, x, y))) columns[x]++;
  }
  const across = longestDenseRun(columns);
  const rows = new Array(image.height).fill(0);
  for (let y = 0; y < image.height; y++) {
    for (let x = across.start; x < across.start + across.length; x++) if (white(at(image, x, y))) rows[y]++;
  }
  const down = longestDenseRun(rows);
  return {x: across.start, y: down.start, width: across.length, height: down.length};
}

// The board: the white square the tiles lie on. `columns` × `rows` tiles; returns the board box and the tile that differs most
// from the others (by its mean colour difference), as its centre.
export function oddTile(image, columns, rows) {
  const board = boardBox(image);
  const cellW = board.width / columns;
  const cellH = board.height / rows;
  const samples = [];
  const step = Math.max(1, Math.floor(Math.min(cellW, cellH) / 40));
  for (let row = 0; row < rows; row++) {
    for (let column = 0; column < columns; column++) {
      const values = [];
      for (let y = Math.floor(row * cellH); y < Math.floor((row + 1) * cellH); y += step) {
        for (let x = Math.floor(column * cellW); x < Math.floor((column + 1) * cellW); x += step) {
          values.push(...at(image, board.x + x, board.y + y));
        }
      }
      samples.push({column, row, values});
    }
  }
  const distance = (a, b) => {
    const n = Math.min(a.length, b.length);
    let sum = 0;
    for (let i = 0; i < n; i++) sum += Math.abs(a[i] - b[i]);
    return sum / n;
  };
  // Every same tile is alike two or more others; the odd one is unlike all: the tile whose nearest
  // neighbour is farthest.
  let odd = null;
  for (const tile of samples) {
    tile.nearest = Math.min(...samples.filter((other) => other !== tile).map((other) => distance(tile.values, other.values)));
    if (!odd || tile.nearest > odd.nearest) odd = tile;
  }
  return {
    board,
    odd: {column: odd.column, row: odd.row,
      x: board.x + (odd.column + 0.5) * cellW, y: board.y + (odd.row + 0.5) * cellH},
    same: samples.filter((tile) => tile !== odd).map((tile) => ({
      x: board.x + (tile.column + 0.5) * cellW, y: board.y + (tile.row + 0.5) * cellH})),
    contrast: odd.nearest,
  };
}

// How much two images differ inside a box (mean absolute channel difference).
export function differenceIn(a, b, box) {
  let sum = 0;
  let n = 0;
  for (let y = box.y; y < box.y + box.height; y++) {
    for (let x = box.x; x < box.x + box.width; x++) {
      const p = at(a, x, y);
      const q = at(b, x, y);
      sum += Math.abs(p[0] - q[0]) + Math.abs(p[1] - q[1]) + Math.abs(p[2] - q[2]);
      n += 3;
    }
  }
  return n === 0 ? 0 : sum / n;
}

// The counters' white pills outside the board, as boxes: white blocks of `block` pixels joined into
// areas, the small ones (text, sparkles) left out.
export function pills(image, board, block) {
  const columns = Math.floor(image.width / block);
  const rows = Math.floor(image.height / block);
  const isWhite = new Uint8Array(columns * rows);
  for (let by = 0; by < rows; by++) {
    for (let bx = 0; bx < columns; bx++) {
      const x = bx * block + (block >> 1);
      const y = by * block + (block >> 1);
      const inBoard = x >= board.x && x < board.x + board.width && y >= board.y && y < board.y + board.height;
      if (!inBoard && white(at(image, x, y))) isWhite[by * columns + bx] = 1;
    }
  }
  const seen = new Uint8Array(columns * rows);
  const found = [];
  for (let start = 0; start < isWhite.length; start++) {
    if (!isWhite[start] || seen[start]) continue;
    let left = Infinity;
    let right = -1;
    let top = Infinity;
    let bottom = -1;
    const stack = [start];
    seen[start] = 1;
    while (stack.length) {
      const i = stack.pop();
      const bx = i % columns;
      const by = Math.floor(i / columns);
      left = Math.min(left, bx);
      right = Math.max(right, bx);
      top = Math.min(top, by);
      bottom = Math.max(bottom, by);
      for (const [dx, dy] of [[1, 0], [-1, 0], [0, 1], [0, -1]]) {
        const nx = bx + dx;
        const ny = by + dy;
        const n = ny * columns + nx;
        if (nx >= 0 && ny >= 0 && nx < columns && ny < rows && isWhite[n] && !seen[n]) {
          seen[n] = 1;
          stack.push(n);
        }
      }
    }
    const box = {x: left * block, y: top * block, width: (right - left + 1) * block, height: (bottom - top + 1) * block};
    if (right - left >= 6 && bottom - top >= 3 && box.width > box.height) found.push(box);
  }
  return found;
}

// The score's pill (the first counter, top left in every layout) and the lives' pill (the one with
// the red heart).
export function counters(image, board, block) {
  const all = pills(image, board, block);
  if (all.length === 0) return null;
  const score = [...all].sort((a, b) => (a.x + a.y) - (b.x + b.y))[0];
  const red = ([r, g, b]) => r > 200 && g < 70 && b < 80;
  const lives = all.find((box) => (boxOf(image, red, box)?.count ?? 0) > block * block);
  return {score, lives};
}
