// Runs a test built for the browser under Node. Qt's WebAssembly build makes a
// module factory instead of running main by itself: this starts it with the
// test's arguments and the locale's variables, and exits with main's code.
'use strict';

const fs = require('fs');
const path = require('path');

const [script, ...args] = process.argv.slice(2);
const createInstance = require(path.resolve(script));

createInstance({
    arguments: args,
    // Node's own fetch does not read files: the binary is handed over.
    wasmBinary: fs.readFileSync(path.resolve(script).replace(/\.js$/, '.wasm')),
    preRun: [(module) => {
        for (const name of ['LANG', 'LC_ALL', 'TZ']) {
            if (process.env[name] !== undefined)
                module.ENV[name] = process.env[name];
        }
    }],
    print: (text) => process.stdout.write(`${text}\n`),
    printErr: (text) => process.stderr.write(`${text}\n`),
    quit: (code) => process.exit(code),
    onAbort: (what) => {
        process.stderr.write(`aborted: ${what}\n`);
        process.exit(134);
    },
}).catch((error) => {
    process.stderr.write(`${error}\n`);
    process.exit(1);
});
