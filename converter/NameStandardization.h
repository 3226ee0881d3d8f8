#pragma once
// Layer, block and linetype names turned into names usable in ids and CSS classes.

#include <string>
#include <vector>

class TRANS_BASE2;

void StandardizeName(std::u16string& name);
std::string LinetypeClassToken(const std::u16string& name);
std::string LinetypeClassName(const std::u16string& name);
// Standardizes every layer and block name of every view of the device; the registry
// receives each distinct standardized name once, with the drawing name beside it.
int StandardizeLayerNames(TRANS_BASE2& device, std::vector<std::u16string>& registry);
