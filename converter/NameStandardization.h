#pragma once
// Layer, block and linetype names turned into names usable in ids and CSS classes.

#include <string>
#include <vector>

#include "converter/DeviceServices.h"

class TRANS_BASE2;

void StandardizeName(devsvc::WString& name);
std::string LinetypeClassToken(const devsvc::WString& name);
std::string LinetypeClassName(const devsvc::WString& name);
// Standardizes every layer and block name of every view of the device; the registry
// receives each distinct standardized name once, with the drawing name beside it.
int StandardizeLayerNames(TRANS_BASE2& device, std::vector<devsvc::WString>& registry);
