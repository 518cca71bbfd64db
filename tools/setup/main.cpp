/*
 * Command-line front end of the program-folder setup: it reads the folder, the user and an
 * optional password, passes them to SetUpProgramFolder and reports the result. The exit status is
 * 2 for a malformed command line, 1 when setup fails and 0 on success; errors go to stderr and
 * everything else to stdout.
 */
#include "tools/setup/ProgramFolderSetup.h"

#include <cstdio>

#include <QCommandLineParser>
#include <QCoreApplication>

namespace {

// Writes the text in the local 8-bit encoding, followed by a newline.
void Print(FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
}

} // namespace

// setup --folder DIR --user NAME [--password PASS]
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Creates the database of a counter and back-office program folder with one staff user."));
    parser.addHelpOption();
    const QCommandLineOption folderOption(
        QStringLiteral("folder"), QStringLiteral("The program folder."), QStringLiteral("DIR"));
    const QCommandLineOption userOption(
        QStringLiteral("user"), QStringLiteral("Name of the staff user."), QStringLiteral("NAME"));
    const QCommandLineOption passwordOption(
        QStringLiteral("password"),
        QStringLiteral("The user's password; made up and printed once when left out."),
        QStringLiteral("PASS"));
    parser.addOptions({folderOption, userOption, passwordOption});
    // parse() leaves --help and errors to the caller, so each is handled below with its own exit
    // status.
    if (!parser.parse(application.arguments())) {
        Print(stderr, QStringLiteral("setup: ") + parser.errorText());
        return 2;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        Print(stdout, parser.helpText());
        return 0;
    }
    if (!parser.positionalArguments().isEmpty() || !parser.isSet(folderOption) || !parser.isSet(userOption)) {
        Print(stderr, QStringLiteral("usage: setup --folder DIR --user NAME [--password PASS]"));
        return 2;
    }
    // An unset option's value is also empty, and setup makes up a password when it gets an empty
    // one; an explicitly empty --password is refused so it cannot be mistaken for that.
    if (parser.isSet(passwordOption) && parser.value(passwordOption).isEmpty()) {
        Print(stderr, QStringLiteral("setup: the password must not be empty"));
        return 2;
    }

    const SetupResult result =
        SetUpProgramFolder({parser.value(folderOption), parser.value(userOption), parser.value(passwordOption)});
    if (!result.ok) {
        Print(stderr, QStringLiteral("setup: ") + result.message);
        return 1;
    }
    Print(stdout, result.message);
    // Set only when no password was given, and this is the only place it is printed.
    if (!result.generatedPassword.isEmpty())
        Print(stdout,
              QStringLiteral("Password of %1: %2 (shown only this once)")
                  .arg(parser.value(userOption), result.generatedPassword));
    return 0;
}
