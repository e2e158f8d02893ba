#!/usr/bin/env python3
"""scripts/check-shown-text: a tree that shows entries through
textfields::textOrEmpty passes; a stringValue() or a "%@" of an entry that
reaches shown text, directly or through a local, fails with its file and
line. Logs, keys and parameters built the same way are no concern of it."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

CHECK = Path(__file__).resolve().parents[2] / "scripts" / "check-shown-text"

# A small tree in the checkout's shape: a cell, an article screen, a share
# helper and a record, each showing what a reply holds the sound way; and a
# platform file and a test, where "(null)" is nobody's concern.
TREE = {
    "account/news/Cell.cpp": '''#include "account/news/Cell.h"
#include "core/TextFields.h"

void Cell::fill(const fnd::Value& item) {
    dateLabel->setText(textfields::textOrEmpty(item["createDateTime"]));
    count->setText(textfields::countOrZero(item["commentCount"]) + "评论");
    // A comment may say label->setText(item["x"].stringValue()).
    fnd::logWarning("row %@ without a date", item["newsId"]);
}
''',
    "account/news/Article.cpp": '''#include "account/news/Article.h"

void Article::arrived(const fnd::Value& data) {
    const std::string source = textfields::textOrEmpty(data["dataSource"]);
    if (auto label = sourceLabel.lock()) label->setText(source.empty() ? "" : "来源:" + source);
    const fnd::Value id = data["newsId"];
    // Sent, not shown: what the server is given is another check's business.
    send(fnd::Dictionary{{"newsInfoId", id.stringValue()}});
    if (auto button = commBtn.lock())
        button->setTitle(fnd::format("%@评论", textfields::countOrEmpty(data["count"])), ui::ControlState::Normal);
}

std::string Article::cacheKey(const fnd::Value& path) { return fnd::format("%@_cacheToken", path["name"]); }
''',
    "records/Row.cpp": '''#include "records/Row.h"

namespace {

std::string textOf(const fnd::Value& value) { return value.isNil() ? std::string() : value.stringValue(); }

}  // namespace

std::string Row::title() const { return textOf(row_["name"]); }

std::string Row::countText() const {
    return fnd::format("共%@道", textfields::countOrZero(row_.safeObjectForKey("questionCount")));
}

void Row::show(const std::shared_ptr<ui::Label>& label, const fnd::Value& note) {
    if (note.isText()) label->setText(note.stringValue());
}

void Row::other() {
    std::string text = row_["name"].stringValue();
    remember(text);
}

void Row::shown(const std::shared_ptr<ui::Label>& label, const std::string& text) { label->setText(text); }
''',
    "platform/foundation/Format.cpp": '''std::string shown(const fnd::Value& v) { label->setText(v.stringValue()); }
''',
    "tests/news/CellTest.cpp": '''TEST(CellTest, A) { label->setText(item["createDateTime"].stringValue()); }
''',
}


def run_check(changes):
    """Runs the check on the tree with `changes` (path: text) applied."""
    with tempfile.TemporaryDirectory() as folder:
        root = Path(folder)
        for path, text in {**TREE, **changes}.items():
            (root / path).parent.mkdir(parents=True, exist_ok=True)
            (root / path).write_text(text)
        result = subprocess.run([sys.executable, str(CHECK), "--root", str(root)],
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=60)
        return result.returncode, result.stdout


def with_line(path, old, new):
    """The tree's file with one text replaced."""
    assert old in TREE[path], old
    return {path: TREE[path].replace(old, new)}


class CheckShownTextTest(unittest.TestCase):
    def test_a_tree_that_shows_entries_as_text_passes(self):
        self.assertEqual(run_check({}), (0, ""))

    def test_faults_are_named_with_file_and_line(self):
        cell, article, row = "account/news/Cell.cpp", "account/news/Article.cpp", "records/Row.cpp"
        table = [
            # (what is planted, the fault named)
            ("a date read with stringValue() into a label",
             with_line(cell, 'textfields::textOrEmpty(item["createDateTime"])', 'item["createDateTime"].stringValue()'),
             'account/news/Cell.cpp:5: shows stringValue()'),
            ('"%@" of an entry in a label',
             with_line(article, 'source.empty() ? "" : "来源:" + source', 'fnd::format("来源:%@", data["dataSource"])'),
             'account/news/Article.cpp:5: shows "%@" of an entry'),
            ('"%@" of a local holding an entry, in a button title',
             with_line(article, 'textfields::countOrEmpty(data["count"])', "id"),
             'account/news/Article.cpp:10: shows "%@" of an entry'),
            ('"%@" of nothing in one outcome of a conditional',
             with_line(article, 'textfields::countOrEmpty(data["count"])', 'ok ? data["count"] : fnd::Value()'),
             'account/news/Article.cpp:10: shows "%@" of an entry'),
            ("a text made with stringValue() and shown a few lines later",
             with_line(article, 'textfields::textOrEmpty(data["dataSource"])', 'data["dataSource"].stringValue()'),
             "account/news/Article.cpp:5: shows `source`, made with stringValue(), which reads"),
            ("a function making a text to show returns an entry's stringValue()",
             with_line(row, 'textOf(row_["name"])', 'row_["name"].stringValue()'),
             "records/Row.cpp:9: shows stringValue()"),
            ('a function making a text to show formats an entry with "%@"',
             with_line(row, 'textfields::countOrZero(row_.safeObjectForKey("questionCount"))',
                       'row_.safeObjectForKey("questionCount")'),
             'records/Row.cpp:12: shows "%@" of an entry'),
            ("a stringValue() the function never asks about before it shows it",
             with_line(row, "if (note.isText()) label", "label"),
             "records/Row.cpp:16: shows stringValue()"),
        ]
        for planted, changes, fault in table:
            with self.subTest(planted):
                code, output = run_check(changes)
                self.assertEqual(code, 1, output)
                self.assertIn(fault, output)
                self.assertEqual(len(output.splitlines()), 2, output)

    def test_a_local_of_another_function_is_not_the_shown_one(self):
        # Row::shown's `text` is its parameter, not Row::other's local made with stringValue().
        self.assertEqual(run_check({}), (0, ""))
        code, output = run_check(with_line("records/Row.cpp", "remember(text);", "label->setText(text);"))
        self.assertEqual(code, 1)
        self.assertIn("records/Row.cpp:21: shows `text`, made with stringValue()", output)

    def test_the_checkout_shows_no_null(self):
        result = subprocess.run([sys.executable, str(CHECK)], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                text=True, timeout=120)
        self.assertEqual((result.returncode, result.stdout), (0, ""))


if __name__ == "__main__":
    unittest.main()
