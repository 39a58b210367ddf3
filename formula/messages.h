// The texts the formula element shows for a failure, indexed by TFailureKind; the decimal error
// position is appended directly.
#pragma once

#include "formula/evaluator.h"

inline const char* const failure_messages[2] = {
    "Ошибка синтаксиса в элементе MathParser\r\nОбнаружена в позиции ",
    "Ошибка вычисления в элементе MathParser\r\nОбнаружена в позиции ",
};

inline const char* const failure_caption = "String-Debug";
