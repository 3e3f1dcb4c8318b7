// The ticket plug-in reader: a plug-in is either read, within the bounds
// the drawing relies on, or refused with a reason; never both.
#include "FuzzCheck.h"
#include "core/ticket/TicketPlugin.h"

extern "C" int LLVMFuzzerTestOneInput(const char *data, size_t size)
{
    // No folder: pictures are never looked for, the fuzzer stays in memory.
    const ticket::PluginRead read
        = ticket::parseTicketPlugin(QByteArray::fromRawData(data, int(size)), QString());
    FUZZ_CHECK(read.ok() == read.error.isEmpty());
    if (!read.ok())
        return 0;
    const ticket::TicketPlugin &plugin = *read.plugin;
    FUZZ_CHECK(plugin.info.PrevWidth >= 1 && plugin.info.PrevWidth <= ticket::kMaxPreviewSize);
    FUZZ_CHECK(plugin.info.PrevHeight >= 1 && plugin.info.PrevHeight <= ticket::kMaxPreviewSize);
    FUZZ_CHECK(plugin.info.CorpCount == plugin.companies.size());
    for (const ticket::Element &element : plugin.elements) {
        if (const auto *text = std::get_if<ticket::TextElement>(&element))
            FUZZ_CHECK(text->pixelSize >= 1 && text->box.width() >= 0 && text->box.height() >= 0);
        else if (const auto *line = std::get_if<ticket::LineElement>(&element))
            FUZZ_CHECK(line->width >= 1);
        else if (const auto *picture = std::get_if<ticket::PictureElement>(&element))
            FUZZ_CHECK(picture->image.isNull());
    }
    return 0;
}
