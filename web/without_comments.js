// Copies a library's script into the page without its comments (its first,
// the licence, stays) and without indentation: a third of its size. Parsed
// with acorn, which emscripten brings, so that nothing in a string or a
// regular expression is taken for a comment.
//
//   node without_comments.js IN OUT
'use strict';
const acorn = require('acorn');
const fs = require('fs');

const text = fs.readFileSync(process.argv[2], 'utf8');
const comments = [];
acorn.parse(text, {
  ecmaVersion: 'latest',
  sourceType: 'module',
  onComment: (block, body, start, end) => comments.push([start, end]),
});
let kept = '';
let at = 0;
for (const [start, end] of comments.slice(1)) {
  kept += text.slice(at, start);
  at = end;
}
kept += text.slice(at);
// No line of the library continues a string or a template over a line end.
if (/`/.test(kept)) throw new Error(process.argv[2] + ' holds a template literal');
fs.writeFileSync(process.argv[3], kept.split('\n').map((line) => line.trim())
                                      .filter((line) => line).join('\n') + '\n');
