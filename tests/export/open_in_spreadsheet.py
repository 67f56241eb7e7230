#!/usr/bin/env python3
"""Opens a CSV file in LibreOffice Calc, headless, as a spreadsheet user
would (UTF-8, comma-separated, numbers read in the given language), saves it
as a flat OpenDocument spreadsheet and prints the cells of its first sheet as
JSON: one list per row, each cell [type, value, text] ("float" cells carry
their number).

usage: open_in_spreadsheet.py FILE.csv LANGUAGE-ID WORK-DIR
Exits 77 when LibreOffice is not installed."""
import json
import os
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET

csv_path, language, work = sys.argv[1], sys.argv[2], sys.argv[3]
soffice = shutil.which("soffice") or shutil.which("libreoffice")
if not soffice:
    sys.exit(77)

# Field separator ",", text delimiter '"', UTF-8, from line 1, standard cells.
infilter = f"CSV:44,34,76,1,,{language}"
profile = "file://" + os.path.abspath(os.path.join(work, "profile"))
subprocess.run([soffice, f"-env:UserInstallation={profile}", "--headless", "--norestore",
                f"--infilter={infilter}", "--convert-to", "fods", "--outdir", work, csv_path],
               check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=300)
fods = os.path.join(work, os.path.splitext(os.path.basename(csv_path))[0] + ".fods")

NS = {"table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
      "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
      "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0"}
def attr(element, ns, name):
    return element.get("{%s}%s" % (NS[ns], name))

sheet = ET.parse(fods).getroot().find(".//table:table", NS)
rows = []
for row in sheet.iter("{%s}table-row" % NS["table"]):
    cells = []
    for cell in row.findall("table:table-cell", NS):
        text = "\n".join("".join(p.itertext()) for p in cell.findall("text:p", NS))
        entry = [attr(cell, "office", "value-type") or "", attr(cell, "office", "value") or "", text]
        cells += [entry] * int(attr(cell, "table", "number-columns-repeated") or 1)
    while cells and cells[-1] == ["", "", ""]:
        cells.pop()
    rows += [cells] * min(int(attr(row, "table", "number-rows-repeated") or 1), 2)
while rows and not rows[-1]:
    rows.pop()
json.dump(rows, sys.stdout)
