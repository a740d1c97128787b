// SPDX-License-Identifier: GPL-3.0-or-later
// The verbs that move an image to or from a radio: read and write (also of a
// row of radios, --repeat).
#include "tools/radioclone/Interrupts.h"
#include "tools/radioclone/Product.h"
#include "tools/radioclone/Verbs.h"

#include "editor/ImageReview.h"
#include "image/MemoryImage.h"
#include "link/CloneProtocol.h"
#include "link/PortNames.h"
#include "link/RadioWriter.h"
#include "link/SystemWaiter.h"
#include "link/WriteReportText.h"
#include "shell/core/IniFile.h"
#include "shell/core/Strings.h"

#ifndef _WIN32
#include <poll.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <istream>
#include <ostream>

namespace radioclone {

namespace {

bool StderrIsTerminal() {
#ifdef _WIN32
    return false;
#else
    // File descriptor 2 is stderr. Only when it is a terminal is the progress bar drawn.
    return isatty(2) != 0;
#endif
}

// The transfer host of the command line: progress on stderr, messages as
// text, the Retry/Cancel question answered by the --retries budget.
class CliHost final : public radio::ITransferHost {
public:
    // Whether to draw a bar is decided once, at construction. Without a terminal, StepProgress
    // prints nothing and EndBar has nothing to end.
    CliHost(std::ostream& err, int retries)
        : m_err(err), m_retries(retries), m_bar(StderrIsTerminal()) {}

    void BeginTransfer(bool write, int pairs) override {
        // A bar left by an earlier transfer of the same host (a backup read before the write, say)
        // is ended first, so the new bar starts on its own line.
        EndBar();
        m_pairs = pairs;
        m_direction = write ? "write" : "read";
    }
    void StepProgress(int pairsDone) override {
        if (!m_bar) {
            return;
        }
        constexpr int kWidth = 40;
        // The filled width is pairsDone * 40 / pairs, capped at 40. For 3 of 8 pairs that is 15
        // '#' and 25 '.'. With no pairs the bar is drawn full, which also avoids dividing by zero.
        const int filled = m_pairs > 0 ? std::min(pairsDone * kWidth / m_pairs, kWidth) : kWidth;
        // The leading carriage return puts each step over the previous one on the same line.
        m_err << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
              << std::string(static_cast<std::size_t>(kWidth - filled), '.') << "] " << pairsDone
              << "/" << m_pairs << " " << m_direction;
        m_err.flush();
        m_barShown = true;
    }
    // The command line has no event loop, so there is nothing to pump.
    void PumpOneEvent() override {}
    // The qualified name calls the free function fed by InterruptGuard. An unqualified call would
    // name this override and call itself.
    bool CancelRequested() override { return radioclone::CancelRequested(); }
    void ShowMessage(radio::LinkMessage id, const char* detail) override {
        EndBar();
        m_err << "radioclone: " << Text(static_cast<int>(id)) << "\n";
        if (detail && *detail) {
            m_err << "radioclone: " << detail << "\n";
        }
    }
    bool AskRetry() override {
        EndBar();
        m_err << "radioclone: " << Text(radio::ids::kCommunicationError) << "\n";
        // Each Retry uses up one unit of the --retries budget. Once a cancel is requested, no
        // retry is given. With --retries 2, the first two errors retry and the third returns
        // false.
        if (m_retries > 0 && !CancelRequested()) {
            --m_retries;
            m_err << "radioclone: retrying (" << m_retries << " more after this)\n";
            return true;
        }
        return false;
    }
    // The transfer is over: the bar's line is ended.
    void EndBar() {
        // A newline is written only after a drawn bar. Messages then start on a fresh line, and no
        // blank line appears when no bar was shown.
        if (m_barShown) {
            m_err << "\n";
            m_barShown = false;
        }
    }

private:
    // The programmers' own English message texts.
    static std::string_view Text(int id) { return radio::LoadResString(id); }

    std::ostream& m_err;
    int m_pairs = 0;
    const char* m_direction = "";
    int m_retries;
    bool m_bar;
    bool m_barShown = false;
};

bool RetriesFromArgs(const ParsedArgs& p, int& retries, const CliContext& cli) {
    const std::string text = p.Value("--retries", "0");
    char* end = nullptr;
    const long n = std::strtol(text.c_str(), &end, 10);
    // Rejects empty text, trailing characters such as "3x", negative numbers and values above
    // 1000. The upper limit also keeps the cast to int in range.
    if (text.empty() || *end != '\0' || n < 0 || n > 1000) {
        Fail(cli, "--retries takes a whole number from 0 to 1000, not \"" + text + "\"");
        return false;
    }
    retries = static_cast<int>(n);
    return true;
}

// Cancelled gives 130, the status shells use for an end by SIGINT. Completed gives the ok status,
// and Failed gives the failure status.
int ExitFor(const radio::TransferResult& r) {
    switch (r.outcome) {
    case radio::TransferOutcome::Completed:
        return kExitOk;
    case radio::TransferOutcome::Cancelled:
        return 130;
    case radio::TransferOutcome::Failed:
        break;
    }
    return kExitFailure;
}

// What the user is told of a write that did not succeed: the writer's
// message, with the link's reason after it when a transfer failed, and
// that the radio must be written again when it got only part of the image.
std::string FailureText(const radio::WriteReport& r) {
    // Computed first because both the cancelled and the failed wording may need it.
    const std::string partly = radio::PartlyWrittenText(r, radio::Language::English);
    if (r.outcome == radio::TransferOutcome::Cancelled) {
        // When the writer has no text for where it stopped, the fixed text for a cancel before
        // writing is used.
        const std::string stopped = radio::StoppedWriteText(r, radio::Language::English);
        return stopped.empty() ? std::string(radio::kCancelledBeforeWrite.en) : stopped;
    }
    std::string link;
    // The link's reason is added only when the transfer itself failed. A read-back mismatch and a
    // failed backup save already have their own message.
    if (r.transfer.outcome == radio::TransferOutcome::Failed &&
        r.failure != radio::WriteFailure::Mismatch &&
        r.failure != radio::WriteFailure::BackupSave) {
        link = radio::LoadResString(static_cast<int>(r.transfer.message));
        if (!r.transfer.detail.empty()) {
            link += " (" + r.transfer.detail + ")";
        }
    }
    if (!partly.empty()) {
        link += "; " + partly;
    }
    // A messageId of 0 means the writer gave no message of its own, so only the link text,
    // possibly empty, is returned.
    if (r.messageId == 0) {
        return link;
    }
    const std::string own =
        radio::FillMessageArgs(radio::LoadResString(r.messageId), r.messageArgs);
    return link.empty() ? own : own + " " + link;
}

// A write of what the image's own product cannot hold goes only with
// --force: false after the findings are printed, with `status` the exit
// status.
bool ProductHoldsImage(const radio::ModelVariant& v, const ParsedArgs& p, const radio::Image& image,
                       std::string_view usage, const CliContext& cli, int& status) {
    // --force skips the product check completely, so not even a bad --type or --band stops the
    // write.
    if (p.Has("--force")) {
        return true;
    }
    // ProductFromArgs gets a copy, so nothing it does to its image argument changes the image that
    // is checked and sent.
    radio::Image product = image;
    const std::optional<radio::ProductBand> band =
        ProductFromArgs(v, p, false, product, usage, cli, status);
    if (!band) {
        return false;
    }
    const radio::ImageCheckReport report =
        radio::CheckImage(v, image, *band, radio::Language::English);
    if (report.Clean()) {
        return true;
    }
    Fail(cli, radio::NotHeldSummary(report, *band, radio::Language::English) +
                  ": nothing was sent (--force writes it as it is)");
    for (const std::string& line : report.Lines(radio::Language::English)) {
        cli.err << "  " << line << "\n";
    }
    // The usage status, which the write help gives as 2, tells apart an image that was refused
    // from a failed transfer.
    status = kExitUsage;
    return false;
}

// How a row of radios waits for the next one: at a terminal the user says
// (Enter or q); without one the port is watched until a radio answers.
class NextRadio {
public:
    NextRadio(const CliContext& cli, radio::RadioWriter& writer, std::string port)
        : m_cli(cli), m_writer(writer), m_port(std::move(port)) {}

    // False when the row ends here.
    bool Wait() {
        // A first Ctrl+C during the last radio ends the row here, without prompting or probing.
        if (Interrupted()) {
            return false;
        }
        // Prompting needs both a terminal descriptor and an input stream. Otherwise the port is
        // watched.
        return m_cli.terminalFd >= 0 && m_cli.in != nullptr ? Ask() : Watch();
    }

private:
    bool Ask() {
        m_cli.out << "Connect the next radio and press Enter (q to stop): ";
        m_cli.out.flush();
        std::istream& in = *m_cli.in;
        // Ctrl+C must end the wait too, so the line is awaited in steps.
        while (in.rdbuf()->in_avail() <= 0 && !Interrupted()) {
#ifndef _WIN32
            pollfd p{m_cli.terminalFd, POLLIN, 0};
            if (::poll(&p, 1, 100) > 0) {
                break;
            }
#else
            // There is no polling on Windows, so getline below waits on its own.
            break;
#endif
        }
        if (Interrupted()) {
            m_cli.out << "\n";
            return false;
        }
        std::string line;
        // End of input ends the row like q does.
        if (!std::getline(in, line)) {
            m_cli.out << "\n";
            return false;
        }
        // Any other line, including the empty one from Enter alone, goes on to the next radio.
        return !(line == "q" || line == "Q");
    }

    bool Watch() {
        m_cli.out << "Waiting for the next radio on " << m_port << " (Ctrl+C ends)\n";
        m_cli.out.flush();
        radio::SystemWaiter waiter;
        while (!Interrupted()) {
            // The writer of the previous radio probes the port. The first answer starts the next
            // write.
            if (m_writer.RadioAnswers(m_port)) {
                return true;
            }
            // A silent radio already took the read's time-out; a port that
            // is not there (a cable being changed) gets a pause instead.
            waiter.WaitMs(250);
        }
        return false;
    }

    const CliContext& m_cli;
    radio::RadioWriter& m_writer;
    std::string m_port;
};

// Shared by read and write. Both parse their own spec, check the arguments, then run one transfer
// or, for write with --repeat, a row of them.
int Transfer(const std::vector<std::string>& args, const CliContext& cli, bool write) {
    static const VerbSpec kReadSpec{
        "usage: radioclone read --model M --port PORT -o FILE.dat [--retries N]\n"
        "Reads the radio's memory into a new .dat file (written only when every block\n"
        "arrived). Bytes the radio does not send keep the model's defaults.\n"
        "  --model M    " +
            radio::CliNameList() +
            "\n"
            "  --port PORT  com1..com4 (see 'radioclone ports') or a device path\n"
            "  --retries N  answer Retry N times when the radio does not answer (default 0)\n"
            "Ctrl+C cancels: the port is closed and nothing is written.\n",
        {{"--model", true}, {"--port", true}, {"-o", true}, {"--retries", true}},
        0};
    static const VerbSpec kWriteSpec{
        "usage: radioclone write --model M --port PORT FILE.dat [--retries N]\n"
        "                        [--verify] [--backup DIR] [--repeat] [--force]\n"
        "Writes the image of FILE.dat into the radio, as the file holds it. When the\n"
        "product the file names cannot hold all of it (see 'radioclone check'), the\n"
        "findings are listed, nothing is sent and the status is 2.\n"
        "  --model M     " +
            radio::CliNameList() +
            "\n"
            "  --port PORT   com1..com4 (see 'radioclone ports') or a device path\n"
            "  --retries N   answer Retry N times when the radio does not answer (default 0)\n"
            "  --verify      read the radio back and compare what was written; a difference\n"
            "                (first address, number of bytes) fails the write\n"
            "  --backup DIR  first read the radio into DIR/<program>-<date>-<time>.dat; when\n"
            "                that fails, nothing is written\n"
            "  --repeat      one radio after another: after each, Enter goes on and q stops\n"
            "                (without a terminal: the next radio to answer is written);\n"
            "                a summary of written, verified and failed radios ends it\n"
            "  --force       write without checking the file against its product\n"
            "The backup and the read-back move the read plan only (not ProgramLark's\n"
            "0x3C0-0x3FF). Ctrl+C cancels between blocks; with --repeat the first Ctrl+C\n"
            "ends the row after the current radio and a second cancels between blocks.\n"
            "A radio left partly written says so: write it again before using it.\n",
        {{"--model", true},
         {"--port", true},
         {"-o", true},
         {"--retries", true},
         {"--verify", false},
         {"--backup", true},
         {"--repeat", false},
         {"--force", false}},
        1};
    const VerbSpec& verbSpec = write ? kWriteSpec : kReadSpec;
    int status = kExitOk;
    const std::optional<VerbArgs> verb = ParseVerb(args, verbSpec, cli, status);
    if (!verb) {
        return status;
    }
    const ParsedArgs& p = verb->parsed;
    const radio::ModelVariant& v = *verb->model;
    int retries = 0;
    if (!RetriesFromArgs(p, retries, cli)) {
        return kExitUsage;
    }
    const std::string port = p.Value("--port");
    if (port.empty()) {
        return FailUsage(cli, "--port is required", verbSpec.usage);
    }
    const std::string output = p.Value("-o");
    if (!write && output.empty()) {
        return FailUsage(cli, "-o FILE.dat is required", verbSpec.usage);
    }
    if (write && p.Has("-o")) {
        return FailUsage(cli, "write takes no -o", verbSpec.usage);
    }
    // --backup given with an empty value is refused rather than read as "no backup".
    if (write && p.Has("--backup") && p.Value("--backup").empty()) {
        return FailUsage(cli, "--backup needs a folder", verbSpec.usage);
    }

    // A read checks its destination before the transfer, so a bad path is not found only after
    // every block has come in.
    if (!write) {
        // Find out now, not after a whole transfer, that the file cannot go there.
        const std::filesystem::path target(output);
        const std::filesystem::path folder =
            target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
        std::error_code ec;
        if (!std::filesystem::is_directory(folder, ec)) {
            return Fail(cli, output + ": the folder " + folder.string() + " does not exist");
        }
        if (std::filesystem::is_directory(target, ec)) {
            return Fail(cli, output + ": is a folder, not a file");
        }
    }
    // A read starts from the model's defaults, so bytes the radio does not send keep them. A write
    // replaces this with the file's image.
    radio::Image image = radio::MakeDefaultImage(v);
    std::string error;
    // The write spec requires one positional argument, so positional[0] is the .dat file.
    if (write && !radio::LoadDat(v, p.positional[0], image, error)) {
        return Fail(cli, error);
    }
    if (write && !ProductHoldsImage(v, p, image, verbSpec.usage, cli, status)) {
        return status;
    }
    radio::SystemPortOpener opener(ProfileLookup(v, cli));
    radio::SystemWaiter waiter;

    if (!write) {
        CliHost host(cli.err, retries);
        radio::CloneTransfer transfer(v, opener, waiter, host);
        {
            // The guard covers only the transfer, so the old handlers are back before the file is
            // stored. Its default threshold of 1 lets the first Ctrl+C cancel.
            InterruptGuard guard;
            transfer.Run(port, false, image);
        }
        // The bar line is ended before any message so the text does not run onto it.
        host.EndBar();
        const radio::TransferResult& result = transfer.Result();
        // A cancel gets its own message, and ExitFor below then returns 130.
        if (result.outcome == radio::TransferOutcome::Cancelled) {
            Fail(cli, "cancelled; nothing was written");
        }
        if (result.outcome != radio::TransferOutcome::Completed) {
            return ExitFor(result);
        }
        // The file is stored only after a completed transfer, so a failed or cancelled read leaves
        // no file behind.
        return radio::StoreDat(output, image, error) ? kExitOk : Fail(cli, error);
    }

    radio::WriteOptions options;
    options.verify = p.Has("--verify");
    options.backupFolder = p.Value("--backup");
    const bool repeat = p.Has("--repeat");
    // A plain successful write prints nothing. "Written." or the verified text appears only with
    // --repeat, --verify or --backup.
    const bool report = repeat || options.verify || !options.backupFolder.empty();

    // Prints what became of one radio; "Radio N: " before it in a row.
    const auto tell = [&](const radio::WriteReport& r, const std::string& prefix) {
        if (!r.backupPath.empty()) {
            cli.out << prefix
                    << radio::FillMessageArgs(radio::LoadResString(radio::ids::kBackupSaved),
                                              {r.backupPath})
                    << "\n";
        }
        if (r.Succeeded()) {
            if (report) {
                cli.out << prefix
                        << (r.verified ? radio::LoadResString(radio::ids::kWrittenAndVerified)
                                       : "Written.")
                        << "\n";
            }
        } else {
            Fail(cli, prefix + FailureText(r));
        }
        cli.out.flush();
    };

    if (!repeat) {
        CliHost host(cli.err, retries);
        radio::RadioWriter writer(v, opener, waiter, host);
        radio::WriteReport r;
        {
            InterruptGuard guard;
            r = writer.Write(port, image, options);
        }
        host.EndBar();
        tell(r, "");
        // Cancelled gives 130, success gives 0 and any other result gives the failure status.
        return r.outcome == radio::TransferOutcome::Cancelled ? 130
               : r.Succeeded()                                ? kExitOk
                                                              : kExitFailure;
    }

    radio::WriteTally tally;
    bool cancelled = false;
    {
        // With a threshold of 2, the first Ctrl+C only sets Interrupted(), which NextRadio reads
        // to end the row. The second cancels the running write, and SIGINT then returns to its
        // default action.
        InterruptGuard guard(2);
        for (;;) {
            const int number = tally.Radios() + 1;
            // A new host for each radio gives every radio the full --retries budget and a fresh
            // bar.
            CliHost host(cli.err, retries);
            radio::RadioWriter writer(v, opener, waiter, host);
            const radio::WriteReport r = writer.Write(port, image, options);
            host.EndBar();
            const std::string prefix = "Radio " + std::to_string(number) + ": ";
            tell(r, prefix);
            // Failure text is worked out only for failed radios, so the summary lists only those.
            tally.Add(r, r.Succeeded() ? std::string() : FailureText(r));
            // A cancelled write ends the row at once, without waiting for another radio.
            if (r.outcome == radio::TransferOutcome::Cancelled) {
                cancelled = true;
                break;
            }
            // NextRadio borrows this writer to probe the port when there is no terminal.
            NextRadio next(cli, writer, port);
            if (!next.Wait()) {
                break;
            }
        }
    }
    // "radio" is singular only for a count of 1.
    cli.out << "Summary: " << tally.Radios() << (tally.Radios() == 1 ? " radio, " : " radios, ")
            << tally.Written() << " written, " << tally.Verified() << " verified, "
            << tally.Failed() << " failed\n";
    for (const radio::WriteTally::Failure& f : tally.Failures()) {
        cli.out << "  radio " << f.radio << ": " << f.message << "\n";
    }
    cli.out.flush();
    // A cancel gives 130 even when every earlier radio was written. Otherwise any failed radio
    // gives the failure status.
    if (cancelled) {
        return 130;
    }
    return tally.Failed() == 0 ? kExitOk : kExitFailure;
}

} // namespace

int VerbRead(const std::vector<std::string>& args, const CliContext& cli) {
    return Transfer(args, cli, false);
}

int VerbWrite(const std::vector<std::string>& args, const CliContext& cli) {
    return Transfer(args, cli, true);
}

} // namespace radioclone
