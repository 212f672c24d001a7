"""Asks the accessibility bus, as a screen reader does, what each choice box of the
running program is labelled by, and prints one line a box: its label's text.

    python3 ScreenReaderNames.py APPLICATION_NAME
"""
import sys
import time

import pyatspi


def find_application(name, seconds):
    deadline = time.time() + seconds
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            application = desktop.getChildAtIndex(index)
            if application is not None and application.name == name:
                return application
        time.sleep(0.2)
    return None


def walk(node):
    yield node
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            yield from walk(child)


def labels_of(node):
    return [relation.getTarget(index).name
            for relation in node.getRelationSet()
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
            for index in range(relation.getNTargets())]


application = find_application(sys.argv[1], 30)
if application is None:
    sys.exit("no application named %s on the accessibility bus" % sys.argv[1])
for node in walk(application):
    if node.getRoleName() == "combo box":
        print(" | ".join(labels_of(node)) or "(no label)")
