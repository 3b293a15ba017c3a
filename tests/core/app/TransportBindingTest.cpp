/*
 * Runs LoadTransportFrom on a temporary folder that holds either a copied test library or nothing,
 * and checks for a usable binding or for one message. The binding and the prompter both live in
 * processState(), so the test sets the prompter there before loading, and TearDown clears up both
 * afterwards. Whether the library is mapped is asked of the dynamic linker itself: before the
 * load, at the moment of the message and after the unload.
 */
#include "core/app/TransportBinding.h"

#include "core/app/ProcessState.h"
#include "support/ScriptedPrompter.h"

#include <QFile>
#include <QTemporaryDir>

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace
{

// Library handles are only ever opened by the binding; RTLD_NOLOAD asks
// whether the library is still mapped without mapping it.
bool isLoaded(const QString &path)
{
    // A successful open with RTLD_NOLOAD still adds a reference, so the handle is closed again
    // below; otherwise this check would itself keep the library mapped.
    void *module = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_NOLOAD);
    if (module)
        ::dlclose(module);
    return module != nullptr;
}

// Records whether the library was still loaded when the message came.
class LoadStatePrompter : public Prompter
{
  public:
    explicit LoadStatePrompter(QString path) : m_path(std::move(path)) {}
    PromptAnswer ask(const Prompt &prompt) override
    {
        prompts.append(prompt);
        loadedAtMessage = isLoaded(m_path);
        return PromptAnswer::Ok;
    }
    QList<Prompt> prompts;
    bool loadedAtMessage = false;

  private:
    QString m_path;
};

struct Case {
    const char *name;
    const char *library; // copied into the second folder as libTALON4xxFP.so; empty: none
    const char *message; // empty: the binding succeeds
};

void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.name;
}

class TransportBindingTest : public testing::TestWithParam<Case>
{
  protected:
    void TearDown() override
    {
        // The unload works on the binding in processState(), so it comes before the reset. In the
        // complete case the test has already unloaded, so UnloadTransport must also accept an
        // empty binding.
        UnloadTransport();
        resetProcessState();
    }
};

TEST_P(TransportBindingTest, BindsFromTheSecondFolderOrSaysWhy)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QString::fromLatin1(kTransportFileName));
    if (*GetParam().library) {
        ASSERT_TRUE(QFile::copy(QString::fromUtf8(GetParam().library), path));
    }
    ASSERT_FALSE(isLoaded(path));
    LoadStatePrompter prompter(path);
    processState().prompter = &prompter;

    const bool bound = LoadTransportFrom({folder.path()});

    const TransportBinding &binding = processState().transport;
    if (!*GetParam().message) {
        ASSERT_TRUE(bound);
        EXPECT_TRUE(prompter.prompts.isEmpty());
        ASSERT_TRUE(binding.module && binding.init && binding.exit && binding.send);
        std::uint8_t reply[4] = {};
        // Starts at -1 so that the 0 expected below must have been written by the library's own
        // send function.
        std::int32_t replyLength = -1;
        binding.send(reply, 0, reply, &replyLength);
        EXPECT_EQ(replyLength, 0);
        UnloadTransport();
        EXPECT_EQ(processState().transport.module, nullptr);
        EXPECT_FALSE(isLoaded(path));
        return;
    }
    EXPECT_FALSE(bound);
    EXPECT_EQ(binding.module, nullptr);
    EXPECT_EQ(binding.send, nullptr);
    ASSERT_EQ(prompter.prompts.size(), 1);
    const Prompt &prompt = prompter.prompts.first();
    EXPECT_EQ(prompt.text, QString::fromUtf8(GetParam().message));
    EXPECT_EQ(prompt.caption, QStringLiteral("Vigilo Ver 2.0"));
    EXPECT_TRUE(prompt.ownerless);
    // The library that lacks an entry point was mapped for a while, so this demands that it is
    // unloaded before the message appears, not after the user has answered.
    EXPECT_FALSE(prompter.loadedAtMessage);
}

INSTANTIATE_TEST_SUITE_P(Libraries, TransportBindingTest,
                         testing::Values(Case{"complete", VIGILO_TEST_TRANSPORT, ""},
                                         Case{"withoutExit", VIGILO_TEST_TRANSPORT_NOEXIT,
                                              "libTALON4xxFP.so\xec\x9d\x98 Load fail!"},
                                         Case{"missing", "", "libTALON4xxFP.so not find!"}),
                         [](const testing::TestParamInfo<Case> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
