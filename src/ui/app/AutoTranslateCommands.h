#pragma once
// "AutoTranslate..." for the current row of the shown item grid, and "&AutoTranslate (All)..."
// for each of its rows in turn: the translation memory's proposals for items that are neither
// translated nor protected; a taken proposal becomes the translation, with the state translated.
namespace localizer {

class TdatTranslationHistory;
class TfrmTranslationPack;

void AutoTranslateCurrentItem(TfrmTranslationPack& window, TdatTranslationHistory& history);
void AutoTranslateAllItems(TfrmTranslationPack& window, TdatTranslationHistory& history);

}  // namespace localizer
