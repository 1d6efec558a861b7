// The form wizard's own message texts and captions.
#pragma once

namespace dv {

// Holds the Czech wording the form wizard shows: window captions first, then messages about kept
// configurations, memory and comctl32, then those for creating objects and for the web user and
// its role. Some texts are complete, while others carry one %s for a role name and must be
// formatted before they are shown. Being inline constexpr, each constant is one object shared by
// the sources that include the header.
inline constexpr const char kCaptionWizardError[] = "Průvodce - chyba";
inline constexpr const char kCaptionWizardQuestion[] = "Průvodce - dotaz";
inline constexpr const char kCaptionWizardInfo[] = "Průvodce - informace";
inline constexpr const char kCaptionFormWizardError[] = "Form Wizard - chyba";
inline constexpr const char kCaptionReadConfigurationError[] = "Čtení uložené konfigurace - chyba";

// About a configuration kept by the wizard; kNewerSavedFormText says the same of a saved form or
// template.
inline constexpr const char kNewerConfigurationText[] =
    "Konfigurace, kterou se snažím přečíst, byla vytvořena novější verzí Dorvane, proto ji "
    "nemohu načíst.\nObstarejte si novější verzi Dorvane.";
inline constexpr const char kDamagedConfigurationText[] =
    "Vybraná uschovaná konfigurace je poškozená, nelze ji načíst.";
inline constexpr const char kNewerSavedFormText[] =
    "Vybraný uschovaný formulář/šablona byl vytvořen pomocí novější verze Dorvane, než je "
    "tato. Obstarejte si, prosím, novější verzi Dorvane.";
inline constexpr const char kLoadListNoMemoryText[] =
    "Nelze načíst seznam uschovaných parametrů kvůli nedostatku paměti. Ukončete, prosím, "
    "některé aplikace a zkuste operaci znovu.";
// Promises that the kept parameters are unchanged, so it fits only where the damaged list is not
// written back.
inline constexpr const char kLoadListDamagedText[] =
    "Seznam uschovaných parametrů v této aplikaci je poškozený, nelze jej načíst. Uschované "
    "parametry zůstaly beze změny.";
// Promises the state from before the run, so it fits only where a failed store leaves the old list
// in place.
inline constexpr const char kStoreListFailedText[] =
    "Uschované parametry se nepodařilo uložit, zůstaly zachovány ve stavu před spuštěním "
    "průvodce.";
inline constexpr const char kNoMemoryText[] =
    "Nedostatek paměti. Ukončete, prosím, některé aplikace a proveďte operaci znovu.";
inline constexpr const char kCatalogNoMemoryText[] =
    "Nelze inicializovat seznam formulářů kvůli nedostatku paměti.\nUkončete, prosím, "
    "některé aplikace a zkuste operaci znovu.";
// Internet Explorer 4.01 brings comctl32 4.72, the minimum set by kCommonControlsMajor and
// kCommonControlsMinor; change the two together.
inline constexpr const char kOldCommonControlsText[] =
    "Nelze spustit Form Wizard, protože na Vašem počítači je příliš stará verze programového "
    "modulu comctl32.dll. Nainstalujte, prosím, MS Internet Explorer verze alespoň 4.01, "
    "který obsahuje novější verzi tohoto modulu.";

// Carrying out the generated objects.
inline constexpr const char kObjectNotCreatedText[] = "Chyba při vytváření objektu.";
// The single %s takes the role's name, and the backquotes around it are already in the text.
inline constexpr const char kObjectRightsText[] =
    "Nelze nastavit práva k použití objektu roli `%s`!";
inline constexpr const char kWwwObjectRightsText[] =
    "Nelze nastavit práva k použití WWW objektu roli `%s`!";
inline constexpr const char kCannotCreateObjectText[] = "Nelze vytvořit objekt!";
inline constexpr const char kCannotWriteWwwObjectText[] = "Nelze zapsat WWW objekt!";

// The web user and its role.
inline constexpr const char kPasswordMismatchText[] =
    "Kopie hesla nesouhlasí se zadaným heslem. Zadejte, prosím, heslo i kopii znovu.";
// The user's name is written out here, so this text takes no argument, unlike the role messages
// below.
inline constexpr const char kCannotCreateWebUserText[] = "Nelze vytvořit uživatele __web!";
inline constexpr const char kCannotCreateRoleText[] = "Nelze vytvořit roli %s!";
inline constexpr const char kCannotReadMembershipText[] =
    "Nelze zjistit, zda je uživatel __web obsazen do role %s!";
inline constexpr const char kCannotWriteMembershipText[] =
    "Nelze obsadit uživatele __web do role %s!";

}  // namespace dv
