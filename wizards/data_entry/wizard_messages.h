// The texts that the data entry wizard's dialogs and form writer show.
#pragma once

namespace dv {

inline constexpr const char kMsgOutOfMemory[] =
    "Nedostatek paměti. Ukončete, prosím některé běžící aplikace a zkuste operaci znovu.";
inline constexpr const char kMsgOutOfMemoryQuote[] =
    "Nedostatek paměti. Zavřete některé aplikace a zkuste operaci znovu.";
inline constexpr const char kMsgNoProperties[] =
    "Pro tento sloupec nemůžete zadat validační podmínku.";
inline constexpr const char kMsgSyntaxError[] = "Syntaktická chyba v podmínce.";
inline constexpr const char kMsgUnknownName[] = "Neznámý identifikátor v podmínce.";
inline constexpr const char kMsgNotBoolean[] = "Podmínka není typu Boolean.";
inline constexpr const char kMsgChooseKind[] = "Vyberte typ prvku.";
inline constexpr const char kMsgEnterLabel[] =
    "Zadejte nápis, který bude zobrazen u formulářového prvku.";
inline constexpr const char kMsgEnterName[] = "Zadejte název formulářového prvku.";
inline constexpr const char kMsgNameNotIdentifier[] =
    "Název formulářového prvku musí začínat písmenem nebo podtržítkem a smí obsahovat jen "
    "písmena, číslice a podtržítka.";
inline constexpr const char kMsgNameTooLong[] =
    "Název formulářového prvku smí mít nejvýše 31 bajtů.";
inline constexpr const char kMsgNameTaken[] =
    "Změňte název formulářového prvku, protože prvek s takovým názvem už existuje.";
inline constexpr const char kMsgEnterOneValue[] =
    "Zadejte aspoň jednu hodnotu do seznamu možných hodnot daného formulářového prvku.";
inline constexpr const char kMsgEnterCheckedValue[] =
    "Zadejte požadovanou hodnotu pro případ, kdy je označovací čtverec označen.";
inline constexpr const char kMsgBadCheckedValue[] =
    "Požadovaná hodnota pro případ, kdy je označovací čtverec označen, není platnou konstantou "
    "daného typu.";
inline constexpr const char kMsgEnterUncheckedValue[] =
    "Zadejte požadovanou hodnotu pro případ, kdy není označovací čtverec označen.";
inline constexpr const char kMsgBadUncheckedValue[] =
    "Požadovaná hodnota pro případ, kdy není označovací čtverec označen, není platnou "
    "konstantou daného typu.";
inline constexpr const char kMsgBadDefault[] = "Zadaná implicitní hodnota není konstantou daného typu.";
inline constexpr const char kMsgMaxLengthNotNumber[] =
    "Maximální délka řetězce musí být celé číslo.";
inline constexpr const char kMsgMaxLengthNegative[] = "Maximální délka řetězce musí být kladná.";
inline constexpr const char kMsgMaxLengthAboveColumn[] =
    "Zadejte nižší max. délku, protože do tohoto sloupce tabulky lze ukládat údaje max. délky %d.";
inline constexpr const char kMsgEnterCondition[] = "Zadejte validační podmínku.";
inline constexpr const char kMsgChooseMask[] =
    "Vyberte masku, podle které bude zkontrolována vložená hodnota.";
inline constexpr const char kMsgEnterValueText[] =
    "Zadejte text, který má být zobrazen ve formulářovém prvku.";
inline constexpr const char kMsgValueNotConstant[] =
    "Zadaná hodnota není konstantou daného typu databázového sloupce.";
inline constexpr const char kMsgSelectValueFirst[] =
    "Nejdříve vyberte hodnotu ze seznamu možných hodnot.";
inline constexpr const char kMsgRangeNotConstant[] = "Tato hodnota není konstantou daného typu.";
inline constexpr const char kMsgRangeReversed[] = "Hodnota \"od\" je větší než hodnota \"do\".";

}  // namespace dv
