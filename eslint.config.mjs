// eslint over the page's JavaScript (make lint): its recommended rules, with
// each file's environment declared. Any finding fails.
import js from "@eslint/js";
import globals from "globals";

export default [
    js.configs.recommended,
    {
        // The page's own script: a classic script, so that a page opened as
        // a file can still say why the calculator did not load.
        files: ["web/page.js"],
        languageOptions: { sourceType: "script", globals: globals.browser },
    },
    {
        // Emscripten's --pre-js: runs inside the generated module, beside
        // the module's own names (its memory views), in the browser. Its
        // functions are called from binding.cpp's EM_JS code, which eslint
        // does not read.
        files: ["web/binding.js"],
        languageOptions: { sourceType: "script", globals: { ...globals.browser, HEAPU16: "readonly" } },
        rules: { "no-unused-vars": ["error", { varsIgnorePattern: "^pageString$" }] },
    },
    {
        // The service worker, from its template with the list of files filled in.
        files: ["web/sw.js"],
        languageOptions: { sourceType: "script", globals: globals.serviceworker },
    },
];
