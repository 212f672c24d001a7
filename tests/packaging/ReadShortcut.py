#!/usr/bin/env python3
"""Reads a Windows shortcut (.lnk, the Shell Link binary format) and prints what it
points at as one JSON object: target, arguments, folder, comment, show command.

    ReadShortcut.py FILE.lnk
"""
import json
import struct
import sys

HAS_ID_LIST = 0x1
HAS_LINK_INFO = 0x2
HAS_NAME = 0x4
HAS_RELATIVE_PATH = 0x8
HAS_WORKING_DIR = 0x10
HAS_ARGUMENTS = 0x20
HAS_ICON_LOCATION = 0x40
IS_UNICODE = 0x80
VOLUME_ID_AND_LOCAL_BASE_PATH = 0x1


def c_string(data, offset, wide):
    if wide:
        end = offset
        while data[end:end + 2] != b"\0\0":
            end += 2
        return data[offset:end].decode("utf-16-le")
    end = data.index(b"\0", offset)
    return data[offset:end].decode("cp1252", errors="replace")


def long_name(item):
    """The long name of a file system item: the UTF-16 text that ends the item, before
    its last word (the offset of its extension block) and the text's terminator."""
    end = len(item) - 4
    chars = []
    while end >= 2 and item[end - 2:end] != b"\0\0":
        chars.append(item[end - 2:end])
        end -= 2
    return b"".join(reversed(chars)).decode("utf-16-le")


def id_list_path(data, offset, end):
    """The path the item list names: its drive, then each folder's and file's long name
    (the short ANSI names in the link information lose letters outside the code page)."""
    drive, names = "", []
    while offset + 2 <= end:
        size, = struct.unpack_from("<H", data, offset)
        if size == 0:
            break
        item = data[offset + 2:offset + size]
        kind = item[0] & 0x70
        if kind == 0x20:
            drive = item[1:].split(b"\0")[0].decode("ascii")
        elif kind == 0x30:
            names.append(long_name(item))
        offset += size
    return drive + "\\".join(names) if drive else None


def read(path):
    data = open(path, "rb").read()
    header_size, = struct.unpack_from("<I", data, 0)
    if header_size != 0x4C:
        raise ValueError(f"{path}: not a shortcut (header size {header_size})")
    flags, = struct.unpack_from("<I", data, 0x14)
    show_command, = struct.unpack_from("<I", data, 0x3C)
    offset = header_size
    target = None
    if flags & HAS_ID_LIST:
        size, = struct.unpack_from("<H", data, offset)
        target = id_list_path(data, offset + 2, offset + 2 + size)
        offset += 2 + size
    if flags & HAS_LINK_INFO:
        info = offset
        size, info_header, info_flags, _, base_path, _, _ = struct.unpack_from("<7I", data, info)
        if target is None and info_flags & VOLUME_ID_AND_LOCAL_BASE_PATH:
            # The UTF-16 path, where the structure has one, holds every letter.
            if info_header >= 0x24:
                unicode_path, = struct.unpack_from("<I", data, info + 0x1C)
                target = c_string(data, info + unicode_path, True)
            else:
                target = c_string(data, info + base_path, False)
        offset += size
    strings = {}
    for flag, name in ((HAS_NAME, "comment"), (HAS_RELATIVE_PATH, "relativePath"),
                       (HAS_WORKING_DIR, "folder"), (HAS_ARGUMENTS, "arguments"),
                       (HAS_ICON_LOCATION, "icon")):
        if flags & flag:
            count, = struct.unpack_from("<H", data, offset)
            offset += 2
            width = 2 if flags & IS_UNICODE else 1
            raw = data[offset:offset + count * width]
            # Some writers count the terminator too.
            strings[name] = raw.decode("utf-16-le" if width == 2 else "cp1252").rstrip("\0")
            offset += count * width
    return {"target": target, "showCommand": show_command, **strings}


if __name__ == "__main__":
    print(json.dumps(read(sys.argv[1]), ensure_ascii=False))
