"""Variant assets: `--set FILE:OBJECT.FIELD=VALUE` edits and whole replacement files, applied to a
copy of the assets folder. Everything is checked here, on the machine that starts the sweep, so a
typo fails at once with the file and path it names instead of as a hundred failed runs."""

import hashlib
import json
import os
import pathlib
import shutil


class OverrideError(Exception):
    pass


def strip_comments(text):
    """The asset files allow // and /* */ comments; JSON does not. Strings are left alone."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if c == '"':
            j = i + 1
            while j < n and text[j] != '"':
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        elif text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            if j < 0:
                raise ValueError("a /* comment is not closed")
            out.append(" ")
            i = j + 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def load_asset_json(path, label):
    try:
        text = pathlib.Path(path).read_text(encoding="utf-8")
    except OSError as e:
        raise OverrideError(f"{label}: cannot read it: {e.strerror}") from None
    try:
        return json.loads(strip_comments(text))
    except ValueError as e:
        raise OverrideError(f"{label}: not valid JSON: {e}") from None


def resolve_inside(assets, name):
    """The file NAME names inside the assets folder (a bare scene name like Location0.json is looked
    for under scenes/ first). Refuses anything that would leave the folder: an absolute path, `..`,
    or a symbolic link pointing out of it."""
    if not name:
        raise OverrideError("an override names no file")
    rel = pathlib.PurePosixPath(name)
    if rel.is_absolute() or os.path.isabs(name):
        raise OverrideError(f"{name}: give a path inside the assets folder, not an absolute one")
    if ".." in rel.parts:
        raise OverrideError(f"{name}: '..' would leave the assets folder")
    root = pathlib.Path(assets).resolve()
    candidates = [rel] if len(rel.parts) > 1 else [pathlib.PurePosixPath("scenes") / rel, rel]
    for cand in candidates:
        full = (root / cand).resolve()
        if full != root and root not in full.parents:
            raise OverrideError(f"{name}: resolves to {full}, outside the assets folder {root}")
        if full.is_file():
            return full.relative_to(root).as_posix()
    raise OverrideError(f"{name}: no such file in the assets folder {root}")


def parse_set(arg):
    """`FILE:OBJECT.FIELD[.KEY...]=VALUE` -> (file, [object, field, ...], value). VALUE is JSON
    when it parses as JSON (150, 1.5, true, [1,2], {"a":1}, "text") and a plain string otherwise."""
    head, eq, value_text = arg.partition("=")
    file, colon, path = head.partition(":")
    if not eq or not colon or not file or not path:
        raise OverrideError(f"--set {arg}: expected FILE:OBJECT.FIELD=VALUE, "
                            "e.g. Location0.json:StageCoach._basePriceByStack=12")
    parts = path.split(".")
    if len(parts) < 2 or not all(parts):
        raise OverrideError(f"--set {arg}: '{path}' must name an object and a field (OBJECT.FIELD)")
    try:
        value = json.loads(value_text)
    except ValueError:
        value = value_text
    return file, parts, value


def _objects(node, chain=()):
    """(names from the top, object) for every scene object under NODE, depth first."""
    if isinstance(node, dict):
        for key in ("objects", "children"):
            for child in node.get(key, []) or []:
                if isinstance(child, dict):
                    names = chain + (child.get("name"),)
                    yield names, child
                    yield from _objects(child, names)


def _find_object(doc, name, label):
    """An object by its name, or by the last names of its path (Parent/Child) where one name is
    not enough."""
    steps = tuple(name.split("/"))
    matches = [o for names, o in _objects(doc) if names[-len(steps):] == steps]
    if not matches:
        raise OverrideError(f"{label}: no object named '{name}'")
    if len(matches) > 1:
        raise OverrideError(f"{label}: {len(matches)} objects are named '{name}'; "
                            "give the names of its parents too, e.g. Parent/Child")
    return matches[0]


def _kind(v):
    if isinstance(v, bool):
        return "a true/false value"
    if isinstance(v, (int, float)):
        return "a number"
    if isinstance(v, str):
        return "a text"
    if isinstance(v, list):
        return "a list"
    if isinstance(v, dict):
        return "a reference" if "ref" in v else "an object"
    return "null"


def _step(container, key, label, where):
    if isinstance(container, list):
        try:
            return int(key)
        except ValueError:
            raise OverrideError(f"{label}: {where} is a list; '{key}' is not an index") from None
    if isinstance(container, dict):
        return key
    raise OverrideError(f"{label}: {where} is {_kind(container)}, it has no '{key}'")


def apply_set(doc, parts, value, label):
    """Sets one value in a parsed scene or template. The first part names the object; the next a
    field of one of its components (or of the component whose type it names, or an object key such
    as transform). Every step must exist, except a last one that adds a field a component's fields
    leave at its default. A value replacing one of another kind is refused."""
    obj = _find_object(doc, parts[0], label)
    rest = parts[1:]
    comps = [c for c in obj.get("components", []) or [] if isinstance(c, dict)]
    by_type = [c for c in comps if c.get("type") == rest[0]]
    with_field = [c for c in comps if rest[0] in (c.get("fields") or {})]
    if by_type and len(rest) > 1:
        node, rest, where = by_type[0].setdefault("fields", {}), rest[1:], f"{parts[0]}.{rest[0]}"
    elif len(with_field) == 1:
        node, where = with_field[0]["fields"], parts[0]
    elif len(with_field) > 1:
        types = ", ".join(c.get("type", "?") for c in with_field)
        raise OverrideError(f"{label}: {parts[0]} has '{rest[0]}' in several components ({types}); "
                            f"name one: {parts[0]}.TYPE.{rest[0]}")
    elif rest[0] in obj:
        node, where = obj, parts[0]
    elif len(comps) == 1 and len(rest) == 1:
        node, where = comps[0].setdefault("fields", {}), parts[0]
    else:
        raise OverrideError(f"{label}: {parts[0]} has no field '{rest[0]}'")
    for i, key in enumerate(rest):
        k = _step(node, key, label, where)
        last = i == len(rest) - 1
        if isinstance(node, list) and not 0 <= k < len(node):
            raise OverrideError(f"{label}: {where} has {len(node)} items; no index {k}")
        exists = isinstance(node, list) or k in node
        if not exists and not last:
            raise OverrideError(f"{label}: {where} has no '{key}'")
        where = f"{where}.{key}"
        if last:
            if exists and _kind(node[k]) != _kind(value):
                raise OverrideError(f"{label}: {where} is {_kind(node[k])} "
                                    f"({json.dumps(node[k])}), not {_kind(value)}")
            node[k] = value
        else:
            node = node[k]


class Variant:
    """One version of the assets: a name and the files it replaces (path inside the assets folder
    -> the new file's text). The base has none and runs on the assets folder as it is."""

    def __init__(self, name, files=None, description=None):
        self.name = name
        self.files = dict(files or {})
        self.description = description or []

    def digest(self):
        h = hashlib.sha256()
        for rel in sorted(self.files):
            h.update(rel.encode() + b"\0" + self.files[rel].encode() + b"\0")
        return h.hexdigest()[:16]

    def identity(self):
        return {"name": self.name, "changes": self.description, "files": sorted(self.files),
                "digest": self.digest()}


def build_variant(name, assets, sets, scene_files):
    """SETS: `--set` strings; SCENE_FILES: `TARGET=PATH` strings (PATH replaces TARGET)."""
    files, docs, description = {}, {}, []
    for arg in scene_files:
        target, eq, source = arg.partition("=")
        if not eq or not source:
            raise OverrideError(f"--scene-file {arg}: expected TARGET=PATH, "
                                "e.g. Location0.json=variants/Location0-cheap.json")
        rel = resolve_inside(assets, target)
        load_asset_json(source, source)  # a broken replacement fails here, not in every run
        files[rel] = pathlib.Path(source).read_text(encoding="utf-8")
        description.append(f"{rel} replaced by {source}")
    for arg in sets:
        file, parts, value = parse_set(arg)
        rel = resolve_inside(assets, file)
        if rel not in docs:
            docs[rel] = (json.loads(strip_comments(files[rel])) if rel in files
                         else load_asset_json(pathlib.Path(assets) / rel, rel))
        apply_set(docs[rel], parts, value, rel)
        description.append(f"{rel}: {'.'.join(parts)} = {json.dumps(value)}")
    for rel, doc in docs.items():
        files[rel] = json.dumps(doc, indent=1) + "\n"
    return Variant(name, files, description)


def materialise(assets, files, into):
    """Copies the assets folder to INTO and writes the replaced files there; returns INTO."""
    into = pathlib.Path(into)
    shutil.copytree(assets, into)
    root = into.resolve()
    for rel, text in files.items():
        path = (root / rel).resolve()
        if root not in path.parents:  # checked again on the worker: the task may come from afar
            raise OverrideError(f"{rel}: outside the assets copy")
        path.write_text(text, encoding="utf-8")
    return into
