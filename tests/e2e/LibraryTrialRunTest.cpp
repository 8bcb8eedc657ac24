// The engine library's trial load, met by the game program itself, leaves
// nothing behind: a child whose start code hangs dies with the game and
// holds none of its descriptors, so the next start runs; a trial past its
// time limit is a named start-up failure; a helper process the start code
// leaves does not hold the start; and the library loaded is the one checked,
// whatever is put in its place meanwhile.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "GameFolder.h"
#include "ProgramRun.h"
#include "ScriptedRun.h"
#include "main/LibraryTrialLimit.h"

namespace {

using e2e::GameFolder;

// Time enough for any start-up to reach the engine library, however loaded
// the machine; the libraries' own waits are longer still.
constexpr std::chrono::seconds kTrialRunLimit{30};

// `library` in the engine library's place.
void PutEngineLibrary(const GameFolder& folder, const std::filesystem::path& library)
{
    std::filesystem::remove(folder / "Data/libZeph.so");
    folder.Write("Data/libZeph.so", testsupport::ReadWholeFile(library));
}

std::filesystem::path NotePath(const GameFolder& folder)
{
    return folder / "start-code.txt";
}

// What the libraries' start code noted so far.
std::string Note(const GameFolder& folder)
{
    return testsupport::ReadWholeFile(NotePath(folder));
}

// The numbers that follow `word` at the start of the note's lines, in order.
std::vector<pid_t> Noted(const std::string& note, const std::string& word)
{
    std::vector<pid_t> numbers;
    std::istringstream lines(note);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(word + " ", 0) == 0)
            numbers.push_back(static_cast<pid_t>(std::stol(line.substr(word.size() + 1))));
    return numbers;
}

// The descriptors past the standard three that the process loading the
// library held, each "N target", as the hanging library noted them.
std::vector<std::string> HeldDescriptors(const std::string& note)
{
    std::vector<std::string> held;
    std::istringstream lines(note);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("fd ", 0) == 0 && std::stoi(line.substr(3)) > 2)
            held.push_back(line.substr(3));
    return held;
}

// The game's run with the note's file named to the libraries' start code.
e2e::Environment NotingEnvironment(const GameFolder& folder)
{
    e2e::Environment environment = e2e::HeadlessEnvironment();
    environment["START_CODE_NOTE"] = NotePath(folder).string();
    return environment;
}

// While it lives, processes orphaned below this one (the game's children
// once the game has ended) become its children, so a test can wait for them.
class OrphansComeHere {
public:
    OrphansComeHere() { prctl(PR_SET_CHILD_SUBREAPER, 1); }
    ~OrphansComeHere() { prctl(PR_SET_CHILD_SUBREAPER, 0); }
    OrphansComeHere(const OrphansComeHere&) = delete;
    OrphansComeHere& operator=(const OrphansComeHere&) = delete;
};

// The status of `orphan`, a child of this process now, once it has ended;
// nothing when it still runs after `limit` (it is killed then). The limit
// only guards against a hang: an orphan that dies with the game ends at once.
std::optional<int> EndOfOrphan(pid_t orphan, std::chrono::seconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        if (waitpid(orphan, &status, WNOHANG) == orphan)
            return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    kill(orphan, SIGKILL);
    waitpid(orphan, &status, 0);
    return std::nullopt;
}

// The helpers the start code noted, ended when the test goes, whatever it found.
class NotedHelpersEnded {
public:
    explicit NotedHelpersEnded(const GameFolder& folder) : folder_(folder) {}
    ~NotedHelpersEnded()
    {
        for (const pid_t helper : Noted(Note(folder_), "helper"))
            kill(helper, SIGKILL);
    }
    NotedHelpersEnded(const NotedHelpersEnded&) = delete;
    NotedHelpersEnded& operator=(const NotedHelpersEnded&) = delete;

private:
    const GameFolder& folder_;
};

// The line of standard error that says why start-up failed.
std::string StartUpFailure(const std::string& errors)
{
    const std::size_t said = errors.find("Velmora: start-up failed: ");
    return said == std::string::npos ? "" : errors.substr(said, errors.find('\n', said) - said);
}

// An ending signal sent while the library's start code hangs in the trial
// child ends the game as before its window exists, and the child with it:
// the child held nothing of the game's but the library and its own pipes,
// so the next start finds the single-copy lock free, and it ended (killed)
// without the test's waiting out its hang.
TEST(LibraryTrialRunTest, AnEndingSignalWhileStartCodeHangsLeavesNoTrialChildBehind)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        GameFolder folder;
        PutEngineLibrary(folder, HANGING_LIBRARY_PATH);
        const OrphansComeHere orphans;
        e2e::RunControl control;
        control.signal = signal;
        control.signalWhen = [&] { return Note(folder).find("hanging") != std::string::npos; };
        const auto run = e2e::RunGameProgram(folder, NotingEnvironment(folder), kTrialRunLimit, control);
        ASSERT_TRUE(run.exited) << run.errors;
        EXPECT_EQ(run.signal, signal) << run.errors;

        const std::string note = Note(folder);
        const std::vector<pid_t> trial = Noted(note, "pid");
        ASSERT_EQ(trial.size(), 1u) << note;
        const std::string library = std::filesystem::canonical(folder / "Data/libZeph.so").string();
        for (const std::string& held : HeldDescriptors(note)) {
            const std::string target = held.substr(held.find(' ') + 1);
            EXPECT_TRUE(target.rfind("pipe:", 0) == 0 || target == library)
                << "the trial child held the game's descriptor " << held;
        }

        // The next start, with the real library back, is not kept out.
        std::filesystem::remove(folder / "Data/libZeph.so");
        std::filesystem::create_symlink(std::filesystem::path(VELMORA_RUN_DIR) / "Data/libZeph.so",
                                        folder / "Data/libZeph.so");
        const auto next = e2e::RunScripted(folder, "", "", 30);
        ASSERT_TRUE(next.exited);
        EXPECT_EQ(next.errors.find("another copy of the game is already running"), std::string::npos) << next.errors;
        EXPECT_NE(next.output.find("the frame limit was reached"), std::string::npos) << next.output;

        const std::optional<int> end = EndOfOrphan(trial[0], kTrialRunLimit);
        ASSERT_TRUE(end.has_value()) << "the trial child outlived the game";
        EXPECT_TRUE(WIFSIGNALED(*end) && WTERMSIG(*end) == SIGKILL) << "status " << *end;
    }
}

// A trial that has not ended within its time limit is a named start-up
// failure, in the log too; the child is ended and gone before the game is.
TEST(LibraryTrialRunTest, ATrialPastItsTimeLimitIsANamedStartUpFailure)
{
    GameFolder folder;
    PutEngineLibrary(folder, HANGING_LIBRARY_PATH);
    e2e::Environment environment = NotingEnvironment(folder);
    environment[kLibraryTrialLimitSwitch] = "1";
    const auto run = e2e::RunGameProgram(folder, environment, kTrialRunLimit);
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.exitCode, 1) << run.errors;
    const std::string named = "Data/libZeph.so: loading it in a child process did not end within 1 s";
    EXPECT_NE(StartUpFailure(run.errors).find(named), std::string::npos) << run.errors;
    const std::string log = testsupport::ReadWholeFile(folder / "Error.log");
    EXPECT_NE(log.find(named), std::string::npos) << log;

    const std::vector<pid_t> trial = Noted(Note(folder), "pid");
    ASSERT_EQ(trial.size(), 1u) << Note(folder);
    EXPECT_EQ(kill(trial[0], 0), -1) << "the trial child outlived the game";
    EXPECT_EQ(errno, ESRCH);
}

// A helper process that the start code leaves holding the trial child's
// standard error (and lives on for minutes) does not hold start-up: the game
// goes on to load the library as soon as the child has ended. This library
// has no engine in it, so start-up then fails on the engine's first object.
TEST(LibraryTrialRunTest, AHelperLeftByStartCodeDoesNotHoldStartUp)
{
    GameFolder folder;
    PutEngineLibrary(folder, HELPER_LEAVING_LIBRARY_PATH);
    const NotedHelpersEnded helpers(folder);
    const auto run = e2e::RunGameProgram(folder, NotingEnvironment(folder), kTrialRunLimit);
    ASSERT_TRUE(run.exited) << "start-up waited for the helper";
    EXPECT_EQ(run.exitCode, 1) << run.errors;
    EXPECT_EQ(StartUpFailure(run.errors), "Velmora: start-up failed: the engine cannot make its error object")
        << run.errors;
}

// A library put in the engine library's place after its check and trial
// (here by the checked library's own start code, in the trial child) is
// never loaded: the game loads the file it checked, and the one put there,
// whose loading would kill the game, stays unloaded.
TEST(LibraryTrialRunTest, ALibraryPutInItsPlaceAfterTheCheckIsNotLoaded)
{
    GameFolder folder;
    PutEngineLibrary(folder, SWAPPING_LIBRARY_PATH);
    folder.Write("Data/libZeph.next", testsupport::ReadWholeFile(LOAD_KILLING_LIBRARY_PATH));
    e2e::Environment environment = e2e::HeadlessEnvironment();
    environment["START_CODE_SWAP_IN"] = (folder / "Data/libZeph.next").string();
    environment["START_CODE_SWAP_OVER"] = (folder / "Data/libZeph.so").string();
    const auto run = e2e::RunGameProgram(folder, environment, kTrialRunLimit);
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.signal, 0) << "start-up crashed in the library put in the checked one's place";
    EXPECT_EQ(run.exitCode, 1) << run.errors;
    EXPECT_EQ(StartUpFailure(run.errors), "Velmora: start-up failed: the engine cannot make its error object")
        << run.errors;
    // The other library did stand in its place by then.
    EXPECT_EQ(testsupport::ReadWholeFile(folder / "Data/libZeph.so"),
              testsupport::ReadWholeFile(LOAD_KILLING_LIBRARY_PATH));
}

} // namespace
