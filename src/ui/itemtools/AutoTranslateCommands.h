#pragma once
// "AutoTranslate..." for the current row of the shown item grid, and "&AutoTranslate (All)..."
// for each of its rows in turn: the translation memory's proposals for items that are neither
// translated nor protected; a taken proposal becomes the translation, with the state translated.
// In the item editor, "AutoTranslate..." offers the proposals for the shown original and puts a
// taken one into the translation memo; the item changes only when the editor is confirmed.
namespace localizer {

class TdatTranslationHistory;
class TItemView;
class TItemEditorForm;

void AutoTranslateCurrentItem(TItemView& view, TdatTranslationHistory& history);
void AutoTranslateAllItems(TItemView& view, TdatTranslationHistory& history);
void AutoTranslateInEditor(TItemEditorForm& editor, TItemView& view, TdatTranslationHistory& history);

}  // namespace localizer
