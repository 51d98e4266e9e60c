#!/usr/bin/env bash
# The analysers a reviewer runs, over the project's own files; any finding
# fails the run, and each is printed with its file and line.
#   scripts/lint.sh LINT_DIR
# clang-tidy (.clang-tidy) reads the compile_commands.json of three builds
# that make lint configures in LINT_DIR: linux (the program, its tests and
# benchmarks), fuzz (the fuzzers, configured for clang) and windows (the
# Win32 program and its tests, for mingw-w64). Then shellcheck (.shellcheckrc) over every
# shell script, pyflakes over every Python file and eslint
# (eslint.config.mjs, installed by npm ci from package-lock.json) over the
# page's JavaScript.
set -euo pipefail
cd "$(dirname "$0")/.."
[[ $# -eq 1 ]] || { echo "usage: $0 LINT_DIR (make lint configures it)" >&2; exit 2; }
lint_dir=$1
jobs=$(nproc 2>/dev/null || echo 2)
failed=()

# Our translation units in a build's compile database, those in the folders
# named: not what the build generates, nor GoogleTest's.
ours() { # BUILD FOLDER...
    python3 - "$@" <<'EOF'
import json, os, sys
top = os.getcwd()
for entry in json.load(open(os.path.join(sys.argv[1], "compile_commands.json"))):
    path = os.path.relpath(os.path.join(entry["directory"], entry["file"]), top)
    if path.split(os.sep)[0] in sys.argv[2:]:
        print(path)
EOF
}

# clang-tidy over a build's translation units of ours, in parallel; it exits
# non-zero on any finding (WarningsAsErrors in .clang-tidy).
run_tidy() { # NAME FOLDERS [clang-tidy arguments...]
    local name=$1 build=$lint_dir/$1 folders files
    read -r -a folders <<<"$2"
    shift 2
    [[ -f "$build/compile_commands.json" ]] || { echo "lint: $build has no compile_commands.json" >&2; exit 1; }
    mapfile -t files < <(ours "$build" "${folders[@]}")
    echo "lint: clang-tidy over ${#files[@]} files of the $name build"
    local log status=0
    log=$(mktemp)
    printf '%s\n' "${files[@]}" | xargs -P "$jobs" -n 1 clang-tidy -p "$build" --quiet "$@" >"$log" 2>&1 || status=$?
    grep -vE '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$|^Suppressed [0-9]+ warnings|^Use -header-filter|^Use -system-headers' "$log" || true
    rm -f "$log"
    [[ $status -eq 0 ]] || failed+=("clang-tidy ($name)")
}

run_tidy linux "runtime commands window tests bench"
run_tidy fuzz fuzz

# The mingw build's commands name the cross compiler; clang finds Windows'
# headers from its name, but not the C++ library's folders, which that
# compiler is asked for.
cross=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))[0]["command"].split()[0])' \
        "$lint_dir/windows/compile_commands.json")
cxx_folders=()
while read -r folder; do
    [[ $folder == */c++* ]] && cxx_folders+=("--extra-arg=-isystem$folder")
done < <("$cross" -E -x c++ - -v </dev/null 2>&1 | sed -n '/#include <...> search starts here/,/End of search list/p' | grep '^ /')
[[ ${#cxx_folders[@]} -gt 0 ]] || { echo "lint: $cross names no C++ library folder" >&2; exit 1; }
run_tidy windows "runtime commands window tests" "${cxx_folders[@]}"

# Every shell script: by its name, or by its first line when it has no .sh.
mapfile -t scripts < <(git ls-files '*.sh'; git ls-files | while read -r f; do
                           [[ ${f##*/} != *.* ]] && head -n 1 "$f" | grep -qE '^#!.*\b(ba)?sh\b' && echo "$f"; done)
echo "lint: shellcheck over ${#scripts[@]} scripts"
shellcheck "${scripts[@]}" || failed+=(shellcheck)

mapfile -t pythons < <(git ls-files '*.py')
echo "lint: pyflakes over ${#pythons[@]} Python files"
pyflakes3 "${pythons[@]}" || failed+=(pyflakes)

# eslint at the version the lock file pins. The service worker's template
# is read with its one placeholder of code, the list of files, left empty.
echo "lint: eslint over the page's JavaScript"
npm ci --no-audit --no-fund --loglevel=error >/dev/null
node_modules/.bin/eslint web/page.js web/binding.js || failed+=(eslint)
sed 's/@FILES@//' web/sw.js.in | node_modules/.bin/eslint --stdin --stdin-filename web/sw.js || failed+=("eslint (sw.js)")

if [[ ${#failed[@]} -gt 0 ]]; then
    echo "lint: findings from ${failed[*]} (above)" >&2
    exit 1
fi
echo "lint: no findings"
