// The Czech names of the months, as the date formats write them and the parsers read them:
// the nominative ("27.prosinec") and the genitive of the long form ("27. prosince 1995").
#pragma once

namespace dv::kernel {

inline constexpr const char* kMonthNominative[12] = {"leden",  "únor",   "březen",   "duben",
                                                     "květen", "červen", "červenec", "srpen",
                                                     "září",   "říjen",  "listopad", "prosinec"};

inline constexpr const char* kMonthGenitive[12] = {"ledna",  "února",  "března",    "dubna",
                                                   "května", "června", "července",  "srpna",
                                                   "září",   "října",  "listopadu", "prosince"};

}  // namespace dv::kernel
