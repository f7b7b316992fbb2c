// The notification schedule file as an earlier run, a kill or a hand edit may leave it. What
// loads saves, and what that saved loads again to the same file: a schedule the game kept
// never changes by being read.
#include "fuzz_input.h"
#include "platform/notifications/notification_schedule.h"

#include "core/storage/durable_file.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SilenceLog();
    const auto file = fuzz::AsFile(data, size, platform::NotificationSchedule::kFileName);
    std::filesystem::remove(file.string() + ".damaged");
    const platform::NotificationSchedule schedule = platform::NotificationSchedule::Load(file);
    (void)schedule.Listing();
    const auto saved = file.parent_path() / "saved.json";
    if (!schedule.Save(saved)) std::abort();
    const platform::NotificationSchedule again = platform::NotificationSchedule::Load(saved);
    const auto resaved = file.parent_path() / "resaved.json";
    if (!again.Save(resaved)) std::abort();
    if (engine::DurableFile::Read(saved) != engine::DurableFile::Read(resaved)) std::abort();
    return 0;
}
