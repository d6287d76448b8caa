"""The household of the command-line tests for the browser tests, as JSON
on stdout: each file's bytes as Latin-1 text, so there is one copy of them."""

import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cli"))

import clitest  # noqa: E402

print(json.dumps({k: v.decode("latin-1") for k, v in clitest.HOUSEHOLD.items()}))
