#include "ErrorDerived.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>

#include "EngineState.h"
#include "platform/MessageBox.h"
#include "platform/OutsideText.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"

namespace {

// Library-wide: the host's error flag, null until SetFlags.
std::uint8_t* errorFlag = nullptr;
// Where the show-warnings pointer points before SetFlags: no warnings.
std::uint8_t noWarnings = 0;

constexpr const char* kErrorTexts[CErrorDerived::kErrorCodeCount] = {
    "エラー",
    "メモリ確保に失敗しました",
    "初期化に失敗しました",
    "Graphicの初期化に失敗しました",
    "Textの初期化に失敗しました",
    "DirectInputの初期化に失敗しました",
    "OggVorbis(DirectSound)の初期化に失敗しました",
    "DirectMusicの初期化に失敗しました",
    "DirectSoundの初期化に失敗しました",
    "ロードに失敗しました",
    "テクスチャのロードに失敗しました",
    "OggVorbisのロードに失敗しました",
    "Waveのロードに失敗しました",
    "ファイル読み込み時のエラー",
    "ファイル書き込み時のエラー",
    "内部ドライバエラー",
    "デバイスのリセットに失敗しました",
    "ウィンドウモードの切り替えに失敗しました",
    "フォントチェックに失敗しました",
    "リソースの作成に失敗しました",
    "Midiの初期化に失敗しました",
};

constexpr const char* kWarningTexts[CErrorDerived::kWarningCodeCount] = {
    "警告",
    "タイマー作成に失敗しました",
    "タイマー削除に失敗しました",
    "音量設定に失敗しました",
    "頂点バッファ作成に失敗しました",
};

constexpr const char* kErrorCaption = "エラー";
constexpr const char* kWarningCaption = "警告";

std::filesystem::path LogPath()
{
    return plat::ResolvePath("Error.log");
}

// Formats into the 256-character buffer; a text that does not fit is cut at
// 255 characters. False only when the format itself cannot be applied.
bool FormatMessage(std::string& out, const char* format, std::va_list args)
{
    char buffer[CErrorDerived::kFormatBufferSize];
    int written = std::vsnprintf(buffer, sizeof buffer, format, args);
    if (written < 0)
        return false;
    out = buffer;
    return true;
}

// A log that cannot be written loses nothing: the record goes to standard
// error, with the system's reason.
void RecordToStandardError(const std::string& record, const std::string& why)
{
    std::string lines = record;
    for (std::size_t at = lines.find("\r\n"); at != std::string::npos; at = lines.find("\r\n", at))
        lines.erase(at, 1);
    std::fprintf(stderr, "Zeph: the log %s cannot be written (%s); what it was to hold:\n%s",
                 plat::OutsideText(LogPath()).Shown().c_str(), why.c_str(), lines.c_str());
}

} // namespace

const char* CErrorDerived::ErrorText(int code)
{
    // A code outside the table stands for the generic error.
    return kErrorTexts[(code >= 0 && code < kErrorCodeCount) ? code : 0];
}

const char* CErrorDerived::WarningText(int code)
{
    return kWarningTexts[(code >= 0 && code < kWarningCodeCount) ? code : 0];
}

CErrorDerived::CErrorDerived() : keptMessage_(kErrorTexts[0]), showWarnings_(&noWarnings)
{
    // Every run starts without a log.
    std::error_code ignored;
    std::filesystem::remove(LogPath(), ignored);
}

CErrorDerived::~CErrorDerived()
{
    // The flag belongs to the host; forget it with the object that was given it.
    errorFlag = nullptr;
}

void CErrorDerived::SetFlags(std::uint8_t* flag, std::uint8_t* showWarnings)
{
    errorFlag = flag;
    showWarnings_ = showWarnings != nullptr ? showWarnings : &noWarnings;
}

void CErrorDerived::RaiseFlag()
{
    if (errorFlag != nullptr)
        *errorFlag = 1;
}

void CErrorDerived::Error(const char* file, int line, int code, const char* format, ...)
{
    // Only the first failure of a run is logged.
    if (errorFlag != nullptr && *errorFlag != 0)
        return;

    const std::string place =
        "File : " + std::string(file != nullptr ? file : "") + "\r\nLine : " + std::to_string(line) + "\r\n";
    std::string message;
    if (format != nullptr) {
        std::va_list args;
        va_start(args, format);
        bool formatted = FormatMessage(message, format, args);
        va_end(args);
        if (!formatted) {
            // Nothing usable to report: leave the place of the failure only,
            // and let a later failure rewrite the log.
            WriteRecord(place);
            return;
        }
    } else {
        message = ErrorText(code);
    }
    // The game's own rule: the box shows the formatted text the log holds, not
    // the format as given, and shows it even when the log cannot be written,
    // since this failure is the one that ends the game.
    keptMessage_ = message;
    WriteRecord(place + message + "\r\n");
    RaiseFlag();
}

void CErrorDerived::WriteRecord(const std::string& record)
{
    // The log was deleted when this object was made: all it holds besides
    // this object's own record was added in this run (warnings about bad
    // content, lines naming damaged data) and tells where the failure came
    // from, so it stays below the new record.
    // Only a regular file is read or written: a FIFO in the log's place
    // would hold the failing game up for good.
    std::string added;
    if (plat::UniqueFile old = plat::OpenRegularFileForReading(LogPath())) {
        char buffer[4096];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, old.get())) > 0;)
            added.append(buffer, got);
    }
    if (!writtenRecord_.empty() && added.compare(0, writtenRecord_.size(), writtenRecord_) == 0)
        added.erase(0, writtenRecord_.size());
    // A folder or a pipe in the log's place is never opened: the record goes
    // to standard error instead, like a log the disk cannot take.
    plat::WhyNotOpened why;
    std::FILE* log = plat::OpenRegularFileForWriting(LogPath(), plat::WriteMode::Truncate, &why).release();
    if (log == nullptr) {
        RecordToStandardError(record, why.reason);
        return;
    }
    bool written = std::fwrite(record.data(), 1, record.size(), log) == record.size() &&
                   std::fwrite(added.data(), 1, added.size(), log) == added.size();
    int error = errno;
    // A full disk shows only when the buffered record goes out at the close.
    if (std::fclose(log) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written) {
        RecordToStandardError(record, std::strerror(error));
        return;
    }
    writtenRecord_ = record;
}

std::uint8_t CErrorDerived::IsError()
{
    return errorFlag != nullptr ? *errorFlag : 0;
}

void CErrorDerived::ShowError()
{
    if (errorFlag == nullptr || *errorFlag == 0)
        return;
    plat::ShowMessageBox(engine::State().window, {keptMessage_, kErrorCaption, plat::MessageKind::Error, true});
}

void CErrorDerived::Warning(int code, const char* format, ...)
{
    if (engine::State().window == nullptr || *showWarnings_ == 0)
        return;
    std::string text;
    if (format != nullptr) {
        std::va_list args;
        va_start(args, format);
        bool formatted = FormatMessage(text, format, args);
        va_end(args);
        if (!formatted)
            return;
    } else {
        text = WarningText(code);
    }
    plat::ShowMessageBox(engine::State().window, {text, kWarningCaption, plat::MessageKind::Information, true});
}

void CErrorDerived::Release()
{
    delete this;
}

Zeph::CError* CreateError()
{
    return new (std::nothrow) CErrorDerived();
}
