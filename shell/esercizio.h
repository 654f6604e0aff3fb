#pragma once

// The eight exercise screens, by the name of their class.
enum class Esercizio { Form1, Form2, Form3, Form4, Form5, Form6, Form7, Form8 };
