// Base64 to bytes in one pass, without a string of them in between: a
// tenth of the time atob and Uint8Array.from take for the program.
function kennisquizBytes(text) {
  var value = new Uint8Array(128);
  var digits = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/';
  for (var d = 0; d < 64; ++d) value[digits.charCodeAt(d)] = d;
  text = text.trim();
  var end = text.length;
  while (end > 0 && text.charCodeAt(end - 1) === 61) --end;  // '='
  var bytes = new Uint8Array(Math.floor(end * 3 / 4));
  var at = 0, group = 0, bits = 0;
  for (var i = 0; i < end; ++i) {
    group = (group << 6) | value[text.charCodeAt(i)];
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes[at++] = (group >> bits) & 255;
    }
  }
  return bytes;
}
