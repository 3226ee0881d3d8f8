#include "converter/NameStandardization.h"

#include <algorithm>

#include "converter/TransBase2.h"
#include "converter/OutputEscapes.h"
#include "converter/FrontEndText.h"

using namespace devsvc;

static const char16_t kEscapeSet[] = u" ()-.$[]|?@!%^*{}'\"";
static const char kLatin1Table[] = "AAAAAA_CEEEEIIIIDNOOOOOxOUUUUYP_aaaaaa_ceeeeiiiionooooo_0uuuuypy";

void StandardizeName(WString& name) {
  ReplaceAllW(name, u"\\U+", u"\\u");
  ReplaceAllW(name, u"&", u"&amp;");
  ReplaceAllW(name, u"&amp;amp;", u"&amp;");
  ReplaceAllW(name, u"#", u"_");
  for (;;) {
    size_t pos = name.find_first_of(kEscapeSet);
    if (pos == WString::npos) break;
    char16_t c = name[pos];
    WString code = Utf8ToUtf16(FormatC("_%02X_", static_cast<unsigned>(c)));
    ReplaceAllW(name, WString(1, c), code);
  }
  ReplaceAllW(name, WString(1, char16_t(198)), u"AE");
  ReplaceAllW(name, WString(1, char16_t(223)), u"SS");
  ReplaceAllW(name, WString(1, char16_t(230)), u"ae");
  ReplaceAllW(name, WString(1, char16_t(216)), u"OE");
  ReplaceAllW(name, WString(1, char16_t(248)), u"oe");
  size_t i = 0;
  while (i < name.size()) {
    if (name[i] == u'\\' && i + 1 < name.size() && name[i + 1] == u'u') {
      name[i] = u'_';
      i += 6;
      continue;
    }
    char16_t c = name[i];
    if (c >= 160 && c <= 191)
      name[i] = u'_';
    else if (c >= 192 && c <= 255)
      name[i] = static_cast<char16_t>(kLatin1Table[c - 192]);
    ++i;
  }
}

std::string LinetypeClassToken(const WString& nameIn) {
  WString name = nameIn;
  for (char16_t& c : name)
    if (WString(kEscapeSet).find(c) != WString::npos) c = u'_';
  std::string token = UpperAscii(ToUtf8(name));
  ReplaceAll(token, "&", "&amp;");
  ReplaceAll(token, "&amp;amp;", "&amp;");
  return token;
}

std::string LinetypeClassName(const WString& name) {
  // The class must be a CSS identifier: what the token leaves outside [A-Za-z0-9_-]
  // is encoded the same way as in every other id and class.
  return "sLt_" + IdToken(EscapeUnicode(false, Utf8ToUtf16(LinetypeClassToken(name)), "_u", ""));
}

static void StandardizeLayer(LayerRecord& layer, std::vector<WString>& registry, std::vector<WString>& drawingNames) {
  layer.name = TrimW(layer.name);
  layer.narrowName = ToUtf8(layer.name);
  WString copy = layer.name;
  StandardizeName(copy);
  layer.standardName = copy;
  if (std::find(registry.begin(), registry.end(), copy) == registry.end()) {
    registry.push_back(copy);
    drawingNames.push_back(layer.name);
  }
}

int StandardizeLayerNames(TRANS_BASE2& device, std::vector<WString>& registry) {
  for (auto& view : device.views) {
    for (auto& layer : view.layers) StandardizeLayer(layer, registry, device.layerDrawingNames);
    for (auto& block : view.blockGroups) {
      ReplaceAllW(block.name, u"&", u"and");
      StandardizeName(block.name);
      for (auto& layer : block.layers) StandardizeLayer(layer, registry, device.layerDrawingNames);
    }
  }
  return 0;
}
