#include "console/editing_loop.h"

#include <vector>

namespace quadratic::console {

std::optional<EntryLine> ReadEditedLine(EditingScreen& screen, const ByteDisplay& display) {
  LineEditor editor(display);
  std::vector<TextArea::Mark> starts;  // where each shown character begins
  for (;;) {
    const std::optional<Key> key = screen.NextKey();
    if (!key) return std::nullopt;
    switch (editor.Apply(*key)) {
      case LineEditor::Change::kNone: break;
      case LineEditor::Change::kAppended:
        starts.push_back(screen.MarkCursor());
        screen.Draw(editor.last_shown(), editor.last_cells());
        break;
      case LineEditor::Change::kExtended: screen.Draw(editor.last_shown(), 0); break;
      case LineEditor::Change::kRemovedLast:
        screen.EraseFrom(starts.back());
        starts.pop_back();
        break;
      case LineEditor::Change::kCleared:
        screen.EraseFrom(starts.front());
        starts.clear();
        break;
      case LineEditor::Change::kEnded:
        screen.EndLine();
        screen.Show();
        return EntryLine{editor.text(), false};
    }
    screen.Show();
  }
}

}  // namespace quadratic::console
