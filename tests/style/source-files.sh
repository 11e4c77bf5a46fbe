# shellcheck shell=bash
# Sourced by the style checks. Prints, NUL-separated, the files of the source
# tree in the current folder whose names match one of the given patterns:
# those git tracks or would track, so no build output; outside a git
# checkout, all but build/ and game/.
source_files() {
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files -z --deduplicate --cached --others --exclude-standard -- "$@"
    else
        local names=(-false) pattern
        for pattern in "$@"; do
            names+=(-o -name "$pattern")
        done
        find . \( -path ./build -o -path ./game -o -path ./.git \) -prune -o \
            -type f \( "${names[@]}" \) -printf '%P\0'
    fi
}
