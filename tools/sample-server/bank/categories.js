'use strict';
// The question categories of the bank: the five sections of the
// administrative-aptitude test as a three-level tree. Top-level sections
// have the parent 1, as the trees expect; questions sit in the leaves.
const SECTIONS = [
  { id: 10, name: '言语理解与表达', children: [
    { id: 101, name: '逻辑填空', children: [{ id: 1011, name: '实词辨析' }, { id: 1012, name: '成语辨析' }] },
    { id: 102, name: '片段阅读', children: [{ id: 1021, name: '主旨概括' }, { id: 1022, name: '意图判断' }] },
    { id: 103, name: '语句表达' },
  ] },
  { id: 20, name: '数量关系', children: [
    { id: 201, name: '数学运算', children: [
      { id: 2011, name: '工程问题' }, { id: 2012, name: '行程问题' },
      { id: 2013, name: '经济利润问题' }, { id: 2014, name: '排列组合与概率' },
    ] },
    { id: 202, name: '数字推理' },
  ] },
  { id: 30, name: '判断推理', children: [
    { id: 301, name: '图形推理', children: [{ id: 3011, name: '位置规律' }, { id: 3012, name: '数量规律' }] },
    { id: 302, name: '定义判断' },
    { id: 303, name: '类比推理' },
    { id: 304, name: '逻辑判断', children: [{ id: 3041, name: '翻译推理' }, { id: 3042, name: '加强削弱' }] },
  ] },
  { id: 40, name: '资料分析', children: [
    { id: 401, name: '综合资料', children: [
      { id: 4011, name: '文字资料' }, { id: 4012, name: '表格资料' }, { id: 4013, name: '图形资料' },
    ] },
  ] },
  { id: 50, name: '常识判断', children: [
    { id: 501, name: '政治常识' },
    { id: 502, name: '法律常识', children: [{ id: 5021, name: '宪法' }, { id: 5022, name: '民法典' }] },
    { id: 503, name: '科技常识' },
    { id: 504, name: '人文历史' },
    { id: 505, name: '地理常识' },
  ] },
];

// Flat list in tree order: { id, pid, name, path (names from the top) }.
function flatten(nodes = SECTIONS, pid = 1, path = []) {
  const out = [];
  for (const node of nodes) {
    const names = [...path, node.name];
    out.push({ id: node.id, pid, name: node.name, path: names, leaf: !node.children });
    if (node.children) out.push(...flatten(node.children, node.id, names));
  }
  return out;
}

const CATEGORIES = flatten();
const BY_ID = new Map(CATEGORIES.map((c) => [c.id, c]));

// The leaf ids at or below a category.
function leavesBelow(id) {
  const node = BY_ID.get(id);
  if (!node) return [];
  if (node.leaf) return [id];
  return CATEGORIES.filter((c) => c.pid === id).flatMap((c) => leavesBelow(c.id));
}

module.exports = { CATEGORIES, BY_ID, leavesBelow };
