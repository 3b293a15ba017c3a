#include "fplib/SimulatedScanner.h"

#include "fplib/CaptureJudgement.h"
#include "fplib/FpLib.h"
#include "fplib/synth/SyntheticFinger.h"

#include <cstdlib>
#include <cstring>
#include <random>

SimulatedScanner::SimulatedScanner()
    // A fresh run shows other fingers than the last, whose prints may be
    // enrolled in the database already.
    : m_finger(std::random_device()())
{
}

void SimulatedScanner::presentFinger(std::uint32_t seed)
{
    m_finger = seed;
    m_fingerFixed = true;
}

void SimulatedScanner::scriptTouches(std::deque<Touch> touches)
{
    m_script = std::move(touches);
}

bool SimulatedScanner::initialise()
{
    const char *fail = std::getenv("VIGILO_FPLIB_FAIL");
    if (fail && std::strcmp(fail, "1") == 0)
        return false;
    m_open = true;
    return true;
}

int SimulatedScanner::getLiveImage(std::uint8_t *image, void *, int, bool)
{
    if (!image)
        return kFpmBadTemplate;
    Touch touch;
    if (!m_script.empty()) {
        touch = m_script.front();
        m_script.pop_front();
    }
    if (touch.status != kFpmOk)
        return touch.status;

    Impression impression = Impression::random(m_finger * 7919u + ++m_captures);
    impression.skin = touch.skin;
    SyntheticFinger(m_finger).render(impression, image, kImageWidth, kImageHeight);
    const int status = judgeCapture(image, kImageWidth, kImageHeight, sensorArea());
    // Two good captures make one enrolment; the next one is another finger.
    if (status == kFpmOk && !m_fingerFixed && ++m_goodCaptures % 2 == 0)
        ++m_finger;
    return status;
}
