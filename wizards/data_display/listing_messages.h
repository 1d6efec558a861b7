// The texts that the data display wizard's dialog and generation show.
#pragma once

namespace dv {

inline constexpr const char kMsgChooseFormat[] = "Vyberte způsob zobrazení údajů v tomto sloupci.";
inline constexpr const char kMsgEnterDecimals[] =
    "Zadejte, kolik číslic za desetinnou čárkou má být zobrazeno v tomto sloupci.";
inline constexpr const char kMsgDecimalsNotPositive[] =
    "Počet číslic za desetinnou čárkou musí být kladný!";
inline constexpr const char kMsgDecimalsNotNumber[] =
    "Počet číslic za desetinnou čárkou musí být celé číslo.";
inline constexpr const char kMsgDecimalsTooMany[] =
    "Počet číslic za desetinnou čárkou může být nejvýše 99.";
inline constexpr const char kMsgEnterPageSize[] =
    "Zadejte, po kolika záznamech mají být zobrazeny údaje z vybraného zdroje dat.";
inline constexpr const char kMsgEnterFirstCount[] =
    "Zadejte, kolik záznamů má být zobrazeno z vybraného zdroje dat.";
inline constexpr const char kMsgQueryNotSelect[] = "Dotaz %s není SQL příkazem SELECT!";

}  // namespace dv
