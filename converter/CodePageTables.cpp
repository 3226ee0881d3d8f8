#include "converter/CodePageTables.h"

namespace {
std::vector<std::pair<std::string, std::string>> MakeTable() {
  std::vector<std::pair<std::string, std::string>> t = {{"CP_UNDEFINED", ""}, {"CP_ASCII", "arial"}};
  for (int i = 1; i <= 9; ++i) t.push_back({"CP_8859_" + std::to_string(i), "arial"});
  const std::pair<const char*, const char*> rest[] = {{"CP_DOS437", "arial"},
                                                      {"CP_DOS850", "arial"},
                                                      {"CP_DOS852", "arial"},
                                                      {"CP_DOS855", "arial unicode"},
                                                      {"CP_DOS857", "arial"},
                                                      {"CP_DOS860", "arial unicode"},
                                                      {"CP_DOS861", "arial unicode"},
                                                      {"CP_DOS863", "arial unicode"},
                                                      {"CP_DOS864", "simplified arabic"},
                                                      {"CP_DOS865", "arial unicode"},
                                                      {"CP_DOS869", "arial unicode"},
                                                      {"CP_DOS932", "ms gothic"},
                                                      {"CP_MACINTOSH", "arial"},
                                                      {"CP_BIG5", "simsun"},
                                                      {"CP_KSC5601", "nanum gothic"},
                                                      {"CP_JOHAB", "batang"},
                                                      {"CP_DOS866", "arial unicode"},
                                                      {"CP_ANSI_1250", "arial unicode"},
                                                      {"CP_ANSI_1251", "arial unicode"},
                                                      {"CP_ANSI_1252", "arial"},
                                                      {"CP_GB2312", "simsun"},
                                                      {"CP_ANSI_1253", "arial unicode"},
                                                      {"CP_ANSI_1254", "arial unicode"},
                                                      {"CP_ANSI_1255", "david"},
                                                      {"CP_ANSI_1256", "arabic"},
                                                      {"CP_ANSI_1257", "arial unicode"},
                                                      {"CP_ANSI_874", "norasi"},
                                                      {"CP_ANSI_932", "ms gothic"},
                                                      {"CP_ANSI_936", "simsun"},
                                                      {"CP_ANSI_949", "batang"},
                                                      {"CP_ANSI_950", "batang"},
                                                      {"CP_ANSI_1361", "batang"},
                                                      {"CP_ANSI_1200", "arial"},
                                                      {"CP_ANSI_1258", "calibri"},
                                                      {"CP_UTF_8", "arial"}};
  for (const auto& r : rest) t.push_back({r.first, r.second});
  return t;
}

std::vector<std::string> Names(const std::vector<std::pair<std::string, std::string>>& t) {
  std::vector<std::string> n;
  for (const auto& e : t) n.push_back(e.first);
  return n;
}
}  // namespace

const std::vector<std::pair<std::string, std::string>> CodePageDefaultFonts = MakeTable();
const std::vector<std::string> CodePageNames = Names(CodePageDefaultFonts);
