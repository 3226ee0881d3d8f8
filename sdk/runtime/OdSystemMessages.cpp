#include "OdSystemMessages.h"

#include "OdResult.h"

namespace
{
struct MessageEntry
{
  unsigned int number;
  const char* text;
};

// Entries from 504 on, in number order. Parts of the SDK add the texts they
// format here.
const MessageEntry kMessages[] = {
    {856, "Error unloading module \"%ls\"\nOdError: %ls"},
    {857, "Object of class %ls can't be cast to %ls."},
};
}  // namespace

const char* odSystemMessage(unsigned int messageNumber)
{
  if (messageNumber < static_cast<unsigned int>(kOdResultCount))
    return odResultMessage(static_cast<OdResult>(messageNumber));
  if (messageNumber >= kOdSystemMessageCount)
    return nullptr;
  size_t lo = 0, hi = odCountOf(kMessages);
  while (lo < hi)
  {
    size_t mid = (lo + hi) / 2;
    if (kMessages[mid].number < messageNumber)
      lo = mid + 1;
    else
      hi = mid;
  }
  if (lo < odCountOf(kMessages) && kMessages[lo].number == messageNumber)
    return kMessages[lo].text;
  return nullptr;
}
