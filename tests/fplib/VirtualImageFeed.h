#pragma once

// The test's end of libfprint's virtual image device: a client of the
// device's Unix socket (FP_VIRTUAL_IMAGE). Each message is two int32
// values and, for an image, its pixels: width and height then width x
// height grey levels; -1 and a retry code; -2 and an error code.

#include <cstdint>
#include <string>
#include <vector>

class VirtualImageFeed
{
  public:
    static constexpr std::int32_t kRetry = -1;
    static constexpr std::int32_t kError = -2;
    static constexpr std::int32_t kErrorRemoved = 0x100;

    ~VirtualImageFeed();

    bool connectTo(const std::string &path);
    bool sendImage(const std::vector<std::uint8_t> &pixels, int width, int height);
    bool sendStatus(std::int32_t kind, std::int32_t code);

  private:
    bool sendAll(const void *data, std::size_t length);

    int m_socket = -1;
};
