#pragma once

namespace inkway {

enum class LogLevel { Info, Error };

}  // namespace inkway
