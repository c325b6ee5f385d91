#pragma once
// "AutoTranslate..." for the current row of the shown item grid, and "&AutoTranslate (All)..."
// for each of its rows in turn: the translation memory's proposals for items that are neither
// translated nor protected; a taken proposal becomes the translation, with the state translated.
// "&AutoTranslate (All)..." also fills untranslated items without an exact proposal from their
// best fuzzy match when the user chooses so in the dialog, with the state unclear; the least
// score is kept in the user's settings, and how many items were filled is said at the end.
// In the item editor, "AutoTranslate..." offers the proposals for the shown original and puts a
// taken one into the translation memo; the item changes only when the editor is confirmed. The
// editor also lists the proposals itself (MemoryMatchesInEditor).
namespace localizer {

class TdatSettings;
class TdatTranslationHistory;
class TItemView;
class TItemEditorForm;

void AutoTranslateCurrentItem(TItemView& view, TdatTranslationHistory& history);
void AutoTranslateAllItems(TItemView& view, TdatTranslationHistory& history, TdatSettings& settings);
void AutoTranslateInEditor(TItemEditorForm& editor, TItemView& view, TdatTranslationHistory& history);
void MemoryMatchesInEditor(TItemEditorForm& editor, TItemView& view, TdatTranslationHistory& history);

}  // namespace localizer
