#pragma once

#include <string>

// RSA key pairs made at run time for the signed-file tests, in the XML key-value form.
struct XmlKeyPair {
  std::string publicXml;
  std::string privateXml;
};

XmlKeyPair MakeXmlKeyPair(int bits = 1024);
