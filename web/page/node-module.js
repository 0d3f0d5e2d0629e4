// The node form reads its wasm from beside it with the file system (node's
// fetch takes no file paths).
Module["wasmBinary"] = require("fs").readFileSync(require("path").join(__dirname, "jurybox-node.wasm"));
