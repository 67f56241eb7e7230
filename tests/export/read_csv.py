#!/usr/bin/env python3
"""Reads a CSV file with Python's csv module, strictly, and prints its
records as JSON: an independent reader for the exported files."""
import csv
import json
import sys

with open(sys.argv[1], newline="", encoding="utf-8-sig") as f:
    records = list(csv.reader(f, strict=True))
json.dump(records, sys.stdout)
