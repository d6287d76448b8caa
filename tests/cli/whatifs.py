"""The GAP of the household with what-if items set, as `quillmere whatif`
computes it from a what-if file: the check the adviser tools' answers are
held to, through a command of their own."""

import json

import clitest

# The what-if file's fields, in its order, and the married household's
# values for them (its assumptions, the retirement ages and estate of its
# fund file, the changes at 0).
FIELDS = ["need5", "spend", "confid", "retyrs", "invret", "inflate", "invret1", "addtl", "agee1",
          "agee2", "addtl1", "addtl2", "cola", "scola", "estate"]
SAVED = {"need5": "0", "spend": ".75", "confid": "1.0", "retyrs": "88", "invret": ".09",
         "inflate": ".04", "invret1": ".07", "addtl": "0", "agee1": "67", "agee2": "60",
         "addtl1": "0", "addtl2": "0", "cola": "y", "scola": "n", "estate": "50000"}

# Each word: the field it sets, how a value is written, and one step towards
# the less favourable side (the GAP falls that way).
WORDS = {
    "retirement-age": ("agee1", "age", -1),
    "spouse-retirement-age": ("agee2", "age", -1),
    "spending": ("spend", "rate", 0.0001),
    "income-change": ("need5", "amount", 1),
    "contribution": ("addtl", "amount", -1),
    "deferred-contribution": ("addtl1", "amount", -1),
    "taxable-contribution": ("addtl2", "amount", -1),
    "return": ("invret", "rate", -0.0001),
    "post-return": ("invret1", "rate", -0.0001),
    "inflation": ("inflate", "rate", 0.0001),
    "last-until": ("retyrs", "age", 1),
}
# The form's items no tool varies, which a start may set as typed: the field
# of each word.
FORM_ONLY = {"confidence": "confid", "estate": "estate", "client-cola": "cola",
             "spouse-cola": "scola"}


def text(word, value):
    """A value as the what-if form holds it."""
    form = WORDS[word][1]
    return "%.4f" % value if form == "rate" else "%d" % round(value)


def assumptions_file(spend):
    """The household's assumptions with another spending percentage."""
    return clitest.ASSUMPTIONS.replace(b".75    |", spend.encode() + b"|", 1)


class WhatIf:
    """A folder of its own with the household, for `whatif` runs; spend is
    the spending percentage of its assumptions."""

    def __init__(self, binary, spend=".75"):
        self.binary = binary
        self.folder = saved_folder(spend)
        self.saved = dict(SAVED, spend=spend)

    def gap(self, items=()):
        """The what-if GAP with the items, (word, value) pairs, set; a value
        that is a string is the text as typed."""
        values = dict(self.saved)
        for word, value in dict(items).items():
            field = FORM_ONLY[word] if word in FORM_ONLY else WORDS[word][0]
            values[field] = value if isinstance(value, str) else text(word, value)
        record = "".join(values[f] + "|" for f in FIELDS)
        clitest.write(self.folder, "SMIT12", b"SMIT FILE \n" + record.encode() + b"\n")
        r = clitest.run(self.binary, "-C", self.folder, "whatif", "SMIT", "--format", "json")
        if r.status != 0:
            raise RuntimeError("whatif failed: " + r.err)
        return json.loads(r.out)["whatif"]["gap"]

    def remove(self):
        clitest.remove(self.folder)


def saved_folder(spend):
    """A scratch folder with the household, its spending percentage spend."""
    folder = clitest.scratch()
    clitest.household(folder)
    clitest.write(folder, "SMIT13", assumptions_file(spend))
    return folder
