#!/usr/bin/env python3
"""Builds data/products.csv, the readable source of the shipped product database.

The foods are chosen in data/product_selection.csv: one row a product with its group, its
Russian name, the table it comes from ("USDA SR" or "IFCT 2017") and that table's food code,
and optionally a second table and code for the same food, whose figures fill the nutrients
that the first table does not give (organic acids, cobalt and biotin exist only in IFCT).
The medicines of group 14 are written by hand in data/medicines.csv: name, the unit that the
figures are given for, and the composition that the maker declares for one unit as
"key=amount" items in our units; energy and every nutrient not declared are 0.

Every figure is taken from the named food as the table gives it, converted to the unit of our
catalogue exactly (decimal arithmetic) and rounded to the nutrient's storage precision, halves
to even. The one figure computed is the carbohydrate of a USDA SR food: that table's
carbohydrate by difference less its total dietary fibre (not below 0), since fibre is a
nutrient of its own; IFCT already gives available carbohydrate. A nutrient the table does not give stays "?"; energy, water, proteins, fats and
carbohydrates must be given, or the script stops.

usage: tools/curate_products.py [--usda DIR] [--ifct DIR] [--out FILE]
"""

import argparse
import collections
import csv
import io
import os
import sys
from decimal import Decimal, ROUND_HALF_EVEN

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "data")

# Nutrient keys in catalogue order, with the number of decimals each stores.
NUTRIENTS = [
    ("energy_kcal", 0), ("water_g", 1), ("protein_g", 1), ("fat_g", 1),
    ("carbohydrate_g", 1), ("fibre_g", 1), ("organic_acids_g", 1), ("cholesterol_mg", 0),
    ("sodium_mg", 0), ("potassium_mg", 0), ("calcium_mg", 0), ("magnesium_mg", 0),
    ("phosphorus_mg", 0), ("iron_mg", 1), ("copper_mg", 2), ("zinc_mg", 2),
    ("cobalt_ug", 1), ("manganese_ug", 0), ("vitamin_a_mg", 2), ("beta_carotene_mg", 2),
    ("vitamin_b1_mg", 2), ("vitamin_b2_mg", 2), ("vitamin_b6_mg", 2), ("folate_ug", 0),
    ("vitamin_c_mg", 0), ("vitamin_e_mg", 1), ("biotin_ug", 2), ("vitamin_pp_mg", 2),
]
KEYS = [k for k, _ in NUTRIENTS]
HEADER = ["group", "name"] + KEYS + ["source", "code", "note"]
SHORT = {"organic_acids_g": "Ok", "cobalt_ug": "Co", "biotin_ug": "H"}
NEVER_MISSING = KEYS[:5]
LIMIT = {k: (Decimal("100.0") if k in KEYS[1:7] else None) for k in KEYS}

# USDA SR ABBREV.txt: field index and factor to our unit.
USDA_FIELDS = {
    "energy_kcal": (3, 1), "water_g": (2, 1), "protein_g": (4, 1), "fat_g": (5, 1),
    "carbohydrate_g": (7, 1), "fibre_g": (8, 1), "cholesterol_mg": (47, 1),
    "sodium_mg": (15, 1), "potassium_mg": (14, 1), "calcium_mg": (10, 1),
    "magnesium_mg": (12, 1), "phosphorus_mg": (13, 1), "iron_mg": (11, 1),
    "copper_mg": (17, 1), "zinc_mg": (16, 1),
    "manganese_ug": (18, 1000),        # mg -> ug
    "vitamin_a_mg": (34, Decimal("0.001")),   # retinol ug -> mg
    "beta_carotene_mg": (36, Decimal("0.001")),  # ug -> mg
    "vitamin_b1_mg": (21, 1), "vitamin_b2_mg": (22, 1), "vitamin_b6_mg": (25, 1),
    "folate_ug": (26, 1), "vitamin_c_mg": (20, 1), "vitamin_e_mg": (40, 1),
    "vitamin_pp_mg": (23, 1),
}

# IFCT 2017 compositions.csv: column code and factor from grams (energy from kJ).
IFCT_FIELDS = {
    "water_g": ("water", 1), "protein_g": ("protcnt", 1), "fat_g": ("fatce", 1),
    "carbohydrate_g": ("choavldf", 1), "fibre_g": ("fibtg", 1), "organic_acids_g": ("orgac", 1),
    "cholesterol_mg": ("cholc", 1000), "sodium_mg": ("na", 1000), "potassium_mg": ("k", 1000),
    "calcium_mg": ("ca", 1000), "magnesium_mg": ("mg", 1000), "phosphorus_mg": ("p", 1000),
    "iron_mg": ("fe", 1000), "copper_mg": ("cu", 1000), "zinc_mg": ("zn", 1000),
    "cobalt_ug": ("co", 1000000), "manganese_ug": ("mn", 1000000),
    "vitamin_a_mg": ("retol", 1000), "beta_carotene_mg": ("cartb", 1000),
    "vitamin_b1_mg": ("thia", 1000), "vitamin_b2_mg": ("ribf", 1000),
    "vitamin_b6_mg": ("vitb6c", 1000), "folate_ug": ("folsum", 1000000),
    "vitamin_c_mg": ("vitc", 1000), "vitamin_e_mg": ("vite", 1000),
    "biotin_ug": ("biot", 1000000), "vitamin_pp_mg": ("nia", 1000),
}
# The IFCT table writes 0 where organic acids, cobalt or biotin were not analysed; a zero
# there is no measurement, so it counts as not given.
IFCT_ZERO_IS_ABSENT = {"organic_acids_g", "cobalt_ug", "biotin_ug"}
KJ_PER_KCAL = Decimal("4.184")


def load_usda(folder):
    foods = {}
    with open(os.path.join(folder, "ABBREV.txt"), encoding="latin-1") as f:
        for line in f:
            fields = [x.strip("~") for x in line.rstrip("\r\n").split("^")]
            foods[fields[0]] = fields
    return foods


def load_ifct(folder):
    with open(os.path.join(folder, "compositions.csv"), encoding="utf-8") as f:
        rows = list(csv.reader(f))
    codes = [c.split("; ")[-1] for c in rows[0]]
    return {row[0]: dict(zip(codes, row)) for row in rows[1:]}


def usda_values(food):
    values = {}
    for key, (index, factor) in USDA_FIELDS.items():
        text = food[index]
        if text != "":
            values[key] = Decimal(text) * Decimal(factor)
    # USDA SR gives carbohydrate by difference, total dietary fibre included; fibre has its own
    # nutrient here, so the stored carbohydrate is the rest. Without a fibre figure there is
    # nothing to take away and the carbohydrate stays as given.
    if "carbohydrate_g" in values and "fibre_g" in values:
        values["carbohydrate_g"] = max(values["carbohydrate_g"] - values["fibre_g"], Decimal(0))
    return values


def ifct_values(food):
    values = {}
    kj = food.get("enerc", "")
    if kj != "":
        values["energy_kcal"] = Decimal(kj) / KJ_PER_KCAL
    for key, (code, factor) in IFCT_FIELDS.items():
        text = food.get(code, "")
        if text == "" or (key in IFCT_ZERO_IS_ABSENT and Decimal(text) == 0):
            continue
        values[key] = Decimal(text) * Decimal(factor)
    return values


def fmt(value, decimals):
    q = Decimal(1).scaleb(-decimals)
    return str(value.quantize(q, rounding=ROUND_HALF_EVEN))


def lookup(tables, source, code, where):
    if source == "USDA SR":
        food = tables["usda"].get(code)
        if food is None:
            sys.exit(f"{where}: USDA SR has no food {code}")
        return usda_values(food)
    if source == "IFCT 2017":
        food = tables["ifct"].get(code)
        if food is None:
            sys.exit(f"{where}: IFCT 2017 has no food {code}")
        return ifct_values(food)
    sys.exit(f"{where}: unknown source {source!r}")


def curate_row(tables, sel, where):
    values = lookup(tables, sel["source"], sel["code"], where)
    note = ""
    if sel.get("fallback_source"):
        extra = lookup(tables, sel["fallback_source"], sel["fallback_code"], where)
        taken = [k for k in KEYS if k not in values and k in extra]
        for k in taken:
            values[k] = extra[k]
        if taken:
            names = ", ".join(SHORT.get(k, k) for k in taken)
            note = f"{names} from {sel['fallback_source']} {sel['fallback_code']}"
    out = {"group": sel["group"], "name": sel["name"], "source": sel["source"],
           "code": sel["code"], "note": note}
    for key, decimals in NUTRIENTS:
        if key not in values:
            if key in NEVER_MISSING:
                sys.exit(f"{where}: {sel['name']}: the source gives no {key}")
            out[key] = "?"
            continue
        v = values[key]
        if LIMIT[key] is not None and v > LIMIT[key]:
            sys.exit(f"{where}: {sel['name']}: {key} {v} above 100 g")
        # A stored value (amount times the divisor) may not exceed 9999, sodium aside; a food
        # whose measured figure is larger (manganese of spices and brans) cannot be shipped.
        if key != "sodium_mg" and v.quantize(Decimal(1).scaleb(-decimals)) * 10**decimals > 9999:
            sys.exit(f"{where}: {sel['name']}: {key} {v} is beyond what the database stores")
        out[key] = fmt(v, decimals)
    return out


def medicine_row(med, where):
    """A medicine from its declared composition per unit; what it does not declare is 0."""
    declared = {}
    for item in filter(None, (x.strip() for x in med["composition"].split(";"))):
        key, _, amount = item.partition("=")
        if key not in KEYS[5:]:
            sys.exit(f"{where}: unknown nutrient {key!r}")
        declared[key] = Decimal(amount)
    out = {"group": "14", "name": med["name"], "source": "declared composition", "code": "",
           "note": "per " + med["unit"]}
    for key, decimals in NUTRIENTS:
        out[key] = fmt(declared.get(key, Decimal(0)), decimals)
    return out


def check_name(name, where):
    try:
        encoded = name.encode("cp866")
    except UnicodeEncodeError:
        sys.exit(f"{where}: {name!r} has a character outside CP866")
    if len(encoded) > 25:
        sys.exit(f"{where}: {name!r} is {len(encoded)} characters, at most 25")
    if not name[0].isupper():
        sys.exit(f"{where}: {name!r} must start with an upper case letter")
    return encoded


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--usda", default="/work/shared/data/usda-sr")
    parser.add_argument("--ifct", default="/work/shared/data/ifct2017")
    parser.add_argument("--out", default=os.path.join(DATA, "products.csv"))
    args = parser.parse_args()
    tables = {"usda": load_usda(args.usda), "ifct": load_ifct(args.ifct)}

    rows = []
    with open(os.path.join(DATA, "product_selection.csv"), encoding="utf-8") as f:
        for n, sel in enumerate(csv.DictReader(f), start=2):
            rows.append(curate_row(tables, sel, f"product_selection.csv:{n}"))
    with open(os.path.join(DATA, "medicines.csv"), encoding="utf-8") as f:
        for n, med in enumerate(csv.DictReader(f), start=2):
            rows.append(medicine_row(med, f"medicines.csv:{n}"))

    seen = {}
    problems = []
    for row in rows:
        try:
            encoded = check_name(row["name"], row["name"])
        except SystemExit as e:
            problems.append(str(e))
            continue
        if encoded in seen:
            problems.append(f"the name {row['name']!r} is used twice")
        seen[encoded] = row
    if problems:
        sys.exit("\n".join(problems))
    rows.sort(key=lambda r: (int(r["group"]), r["name"].encode("cp866")))

    text = io.StringIO()
    writer = csv.DictWriter(text, fieldnames=HEADER, lineterminator="\n")
    writer.writeheader()
    writer.writerows(rows)
    with open(args.out, "w", encoding="utf-8", newline="") as f:
        f.write(text.getvalue())

    counts = collections.Counter(int(r["group"]) for r in rows)
    for group in range(1, 15):
        print(f"group {group:2}: {counts[group]:4} products")
    print(f"total:    {len(rows):4} products -> {os.path.relpath(args.out)}")


if __name__ == "__main__":
    main()
