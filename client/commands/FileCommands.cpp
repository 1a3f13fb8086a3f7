// Main-channel commands that move files, flash firmware, upload engine profiles and capture pictures.
#include "client/include/PelmarondClient64.h"

#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "client/ClientLimits.h"
#include "client/commands/ZqvCommandPatterns.h"
#include "foundation/ZqvLittleEndian.h"

namespace {

using C = ZqvCommand;

// Largest local file SetLunvaleSettingFile will read and send as a single payload.
constexpr int32_t kMaxLunvaleSettingFileSize = 0x400000;

// The channel runs the profile upload with its own id.
static_assert(Describe(C::SetQztProfile).id == ZqvControlBoard::kCommandSetQztProfile);

bool Flash(void* handle, ZqvCommand name, const char* path, ZqvFlashImage image)
{
    // A null path fails before the command starts; the board sends the image under this command's
    // id.
    return path != nullptr && RunCommand(handle, name, [&](ZqvCommandExchange& exchange) {
        return exchange.Board().Flash(exchange.Id(), path, image);
    });
}

// The frame of a captured picture: one block holds it, the other stays empty.
ZqvVideoFrame* NewCapturedFrame(int32_t kind, std::vector<uint8_t>& picture)
{
    // Held by unique_ptr until the end, so a failed malloc frees the frame and returns null.
    auto frame = std::make_unique<ZqvVideoFrame>();
    frame->valid = 1;
    // Kind 0 or 2 fills the infrared block and any other kind the colour block; the other block
    // stays empty.
    ZqvVideoFrameBlock& block = kind == 0 || kind == 2 ? frame->infrared : frame->colour;
    block.data = static_cast<uint8_t*>(std::malloc(picture.size()));
    if (block.data == nullptr)
        return nullptr;
    std::memcpy(block.data, picture.data(), picture.size());
    block.value1 = -1;
    block.value2 = -1;
    block.value3 = 2;
    // Milliseconds of the steady clock, counted from an unspecified start rather than calendar
    // time.
    block.time
        = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
              .count();
    block.value4 = 0;
    block.length = static_cast<int32_t>(picture.size());
    // The block holds exactly the picture, so capacity equals length.
    block.capacity = block.length;
    return frame.release();
}

} // namespace

bool zqvOmbrelixClient_CtrlFlashRecoveryKernel(void* handle, char* path)
{
    return Flash(handle, C::FlashRecoveryKernel, path, ZqvFlashImage::Kernel);
}

bool zqvOmbrelixClient_CtrlFlashProductionKernel(void* handle, char* path)
{
    return Flash(handle, C::FlashProductionKernel, path, ZqvFlashImage::Kernel);
}

bool zqvOmbrelixClient_CtrlFlashRecoveryFileSystem(void* handle, char* path)
{
    return Flash(handle, C::FlashRecoveryFileSystem, path, ZqvFlashImage::FileSystem);
}

bool zqvOmbrelixClient_CtrlFlashProductionFileSystem(void* handle, char* path)
{
    return Flash(handle, C::FlashProductionFileSystem, path, ZqvFlashImage::FileSystem);
}

bool zqvOmbrelixClient_CtrlUpdateFile(void* handle, char* localPath, char* remoteName)
{
    ZqvNameBlock block;
    // The remote name must fit the name block, which becomes the request payload; the local size
    // goes in the length field.
    return localPath != nullptr && FillTextBlock(remoteName, block)
        && RunCommand(handle, C::UpdateFile, [&](ZqvCommandExchange& exchange) {
               int32_t size = 0;
               // A missing, empty or over-INT32_MAX local file fails the command.
               return ZqvControlBoard::LocalFileSize(localPath, size)
                   && exchange.SendFile({ .payload = block, .length = size }, localPath, size);
           });
}

bool zqvOmbrelixClient_CtrlGetFile(void* handle, char* localPath, char* remoteName)
{
    ZqvNameBlock block;
    return FillTextBlock(remoteName, block)
        && DownloadFile(handle, C::GetFile, localPath, ZqvEmptyFile::Create, { .payload = block });
}

bool zqvOmbrelixClient_CtrlGetLogFile(void* handle, char* localPath)
{
    return DownloadFile(handle, C::GetLogFile, localPath, ZqvEmptyFile::Fail);
}

bool zqvOmbrelixClient_CtrlGetSwitchSensorSettingConfig(void* handle, char* localPath)
{
    return DownloadFileBuffered(handle, C::GetSwitchSensorSettingConfig, localPath, true);
}

bool zqvOmbrelixClient_CtrlSetSwitchSensorSettingConfig(void* handle, char* localPath)
{
    return UploadFile(handle, C::SetSwitchSensorSettingConfig, localPath, kMaxBufferedFileSize);
}

bool zqvOmbrelixClient_CtrlGetLunvaleSettingFile(void* handle, char* localPath)
{
    return DownloadFileBuffered(handle, C::GetLunvaleSettingFile, localPath, false);
}

bool zqvOmbrelixClient_CtrlSetLunvaleSettingFile(void* handle, char* localPath)
{
    return RunCommand(handle, C::SetLunvaleSettingFile, [&](ZqvCommandExchange& exchange) {
        std::vector<uint8_t> bytes;
        std::array<uint8_t, 4> acknowledgement {};
        // The file is read whole up to kMaxLunvaleSettingFileSize and sent as the payload; the
        // 4-byte little-endian acknowledgement must be non-zero.
        return ReadLocalFile(localPath, kMaxLunvaleSettingFileSize, bytes)
            && exchange.FixedReply({ .payload = bytes }, acknowledgement) && le::GetI32(acknowledgement.data()) != 0;
    });
}

bool zqvOmbrelixClient_CtrlSetQztProfile(void* handle, char* profilePath)
{
    return profilePath != nullptr && RunCommand(handle, C::SetQztProfile, [&](ZqvCommandExchange& exchange) {
        // The board runs the whole upload itself; the static_assert above keeps the ids in step.
        return exchange.Board().SetQztProfile(profilePath);
    });
}

ZqvVideoFrame* zqvOmbrelixClient_CtrlCaptureRawFrame(void* handle, int kind)
{
    return RunCommand<ZqvVideoFrame*>(
        handle, Describe(C::CaptureRawFrame), nullptr, [&](ZqvCommandExchange& exchange) -> ZqvVideoFrame* {
            std::vector<uint8_t> picture;
            // An empty picture returns null rather than a frame without data; kind is also sent as
            // the request argument.
            if (!exchange.CountedBytes({ .argument = kind }, picture, kMaxCapturedPictureSize) || picture.empty())
                return nullptr;
            return NewCapturedFrame(kind, picture);
        });
}
